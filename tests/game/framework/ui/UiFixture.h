/*
 * Lets interface tests build screens from JSON written on the spot. The constructor registers the
 * component types, gives the engine a loader for the temporary folder and writes the close
 * animator that animated screens share. WriteScreen then puts together a template from a canvas, a
 * screen class and, on request, that animator. A template only has to exist by the time it is
 * opened, so a test may write more of them in its own body.
 */
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UiComponents.h"
#include "game/framework/ui/InterfaceComponents.h"
#include "game/framework/ui/Screen.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

namespace ui_test {

// Screen classes of the tests' own templates.
class ScreenA final : public Merrowin::UI::Screen<ScreenA> {
public:
    template <class V>
    void Describe(V& v)
    {
        // The class adds no fields of its own. It exists as a distinct type, because the
        // controller tells screens apart by class.
        DescribeScreen(v);
    }
};
class ScreenB final : public Merrowin::UI::Screen<ScreenB> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeScreen(v);
    }
};
class ScreenC final : public Merrowin::UI::Screen<ScreenC> {
public:
    template <class V>
    void Describe(V& v)
    {
        DescribeScreen(v);
    }
};

/// A fresh engine with a data folder of its own for templates and animator graphs, a loader for it as the engine's
/// service, and the interface's component types registered.
class UiFixture : public eng::test::SceneFixture {
protected:
    UiFixture()
    {
        std::filesystem::create_directories(data / "templates");
        std::filesystem::create_directories(data / "animators");
        eng::ui::RegisterUiComponents(registry);
        registry.Register<eng::Animator>();
        registry.Register<eng::ParticleEffect>();
        RegisterInterfaceComponents(registry);
        registry.Register<ScreenA>();
        registry.Register<ScreenB>();
        registry.Register<ScreenC>();
        loader = std::make_shared<eng::data::SceneLoader>(data, registry);
        engine.SetService(loader);
        eng::AnimatorsOf(engine).SetGraphDirectory(data / "animators");
        // The graph rests in Open until the "close" trigger leads from any state to Close, which
        // lasts 0.5 s, or 30 frames at 60 a second. The frame counts in the tests depend on this
        // length.
        WriteAnimator("Close", R"({"parameters": [{"name": "close", "type": "Trigger"}], "defaultState": "Open",
            "states": [{"name": "Open", "length": 0}, {"name": "Close", "length": 0.5}],
            "transitions": [{"from": "Any", "to": "Close", "conditions": [{"parameter": "close", "mode": "If"}]}]})");
    }

    void WriteTemplate(const std::string& name, const std::string& json)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it. Writing the same name again replaces the content.
        std::ofstream(data / "templates" / (name + ".json")) << json;
    }
    void WriteAnimator(const std::string& name, const std::string& json)
    {
        std::ofstream(data / "animators" / (name + ".json")) << json;
    }
    /// A screen template: its root holds a canvas at `sortingOrder`, the screen, and with `animated` an animator
    /// whose close clip lasts 0.5 s (on unscaled time).
    void WriteScreen(const std::string& name, const std::string& type, bool popUp, bool pause, int sortingOrder = 0,
                     bool animated = false)
    {
        // The trailing comma belongs to this fragment, so leaving the animator out still gives
        // valid JSON.
        std::string animator =
            animated ? R"({"type": "eng::Animator", "controller": "Close", "unscaledTime": true},)" : "";
        // Each raw string ends at a parenthesis followed by a quote, so the quote just before that
        // opens a JSON value and the next piece closes it. Names and types are inserted unescaped
        // and must not contain quotes or backslashes.
        WriteTemplate(name, R"({"name": ")" + name + R"(", "components": [
            {"type": "eng::ui::RectTransform"},
            {"type": "eng::ui::Canvas", "overrideSorting": true, "sortingOrder": )" +
                                std::to_string(sortingOrder) + "}, " + animator + R"(
            {"type": ")" + type +
                                R"(", "isPopUp": )" + (popUp ? "true" : "false") + R"(, "pause": )" +
                                (pause ? "true" : "false") + "}]}");
    }

    int LogCount(std::string_view text) const
    {
        int count = 0;
        for (const auto& line : logs->Lines()) {
            // Counts matching lines, so a line that holds the text twice still adds one.
            count += line.text.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    // Declared before data, whose initialiser reads its path.
    eng::test::TempDir temp;
    std::filesystem::path data = temp.Path();
    eng::data::ComponentRegistry registry;
    std::shared_ptr<eng::data::SceneLoader> loader;
};

}  // namespace ui_test
