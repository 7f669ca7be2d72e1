// A sink of the window system's events that writes each down as a line, for the tests of each
// layer with its own real events: "key 65 down", "key 65 down repeat", "key 65 up",
// "button left down", "resized 320 240", "activated", "activated minimized", "close", "quit 3".
// An event of a window other than `window` gets the prefix "other: ".
#pragma once

#include "platform/platform.h"

#include <string>
#include <vector>

class RecordingSink final : public platform::InputSink {
  public:
    explicit RecordingSink(platform::WindowHandle watched = nullptr) : window(watched) {}

    void key(platform::WindowHandle w, int virtualKey, bool down, bool repeat) override {
        add(w, "key " + std::to_string(virtualKey) + (down ? " down" : " up") + (repeat ? " repeat" : ""));
    }
    void mouseButton(platform::WindowHandle w, platform::MouseButton button, bool down) override {
        add(w, std::string("button ") + (button == platform::MouseButton::Left ? "left" : "right") +
                   (down ? " down" : " up"));
    }
    void resized(platform::WindowHandle w, int width, int height) override {
        add(w, "resized " + std::to_string(width) + " " + std::to_string(height));
    }
    void activated(platform::WindowHandle w, bool minimized) override {
        add(w, minimized ? "activated minimized" : "activated");
    }
    void closeRequested(platform::WindowHandle w) override { add(w, "close"); }
    void quit(int exitCode) override { events.push_back("quit " + std::to_string(exitCode)); }

    platform::WindowHandle window;
    std::vector<std::string> events;

  private:
    void add(platform::WindowHandle w, const std::string& event) {
        events.push_back(w == window ? event : "other: " + event);
    }
};
