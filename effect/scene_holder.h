// The program's WindowScene: the real Scene, owned here from make() to destroy().
#pragma once

#include "effect/scene.h"
#include "effect/window_scene.h"

#include <memory>

class SceneHolder final : public WindowScene {
  public:
    SceneHolder() = default;
    ~SceneHolder() = default; // a Scene still held needs its GL context current

    bool make(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth,
              int firstHeight, platform::WindowHandle window) override;
    void destroy() override { scene.reset(); }
    bool exists() const override { return scene != nullptr; }
    void drawFrame() override { scene->drawFrame(); }
    void resize(int width, int height) override { scene->resize(width, height); }

    // The Scene itself, for a program that looks inside it (the benchmark); nullptr when none.
    Scene* held() const { return scene.get(); }

    SceneHolder(const SceneHolder&) = delete;
    SceneHolder& operator=(const SceneHolder&) = delete;

  private:
    std::unique_ptr<Scene> scene;
};
