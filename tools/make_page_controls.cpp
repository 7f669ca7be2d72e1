// make_page_controls: writes the program's control table (state/controls.cpp) as the JSON the
// page's on-screen control strip is built from (web/touch.js), so that the strip and the keys
// never differ. Built by the web build and run there under node.
//   make_page_controls page/controls.json
// The file: an array, one object per control in the table's order:
//   {"name": "Ctrl+L", "key": 76, "with": 17, "without": 0, "press": "each key-down"}
// name: the key as the README's key tables write it; key, with (held too), without (not held):
// virtual-key codes, 0 for none; press: "held" or "each key-down".
#include "bench/json_text.h"
#include "state/controls.h"

#include <cstdio>
#include <string>

namespace {

struct PressName {
    Press press;
    const char* name;
};

const PressName pressNames[] = {
    {Press::Held, "held"},
    {Press::EachKeyDown, "each key-down"},
};

const char* pressName(Press press) {
    for (const PressName& entry : pressNames)
        if (entry.press == press) return entry.name;
    return "";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_page_controls OUTPUT.json\n");
        return 2;
    }
    std::string json = "[\n";
    for (int i = 0; i < ControlCount; ++i) {
        const ControlRow& row = controlTable[i];
        json += "  {\"name\": " + jsonString(row.keyName) + ", \"key\": " + std::to_string(row.key) +
                ", \"with\": " + std::to_string(row.withKey) +
                ", \"without\": " + std::to_string(row.withoutKey) +
                ", \"press\": " + jsonString(pressName(row.press)) + "}" +
                (i + 1 < ControlCount ? ",\n" : "\n");
    }
    json += "]\n";
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(json.data(), 1, json.size(), out) == json.size();
    if (!out || std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_page_controls: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
