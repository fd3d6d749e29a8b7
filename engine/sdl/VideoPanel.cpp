/*
 * Draws a modal-looking panel for the video the local SDK is showing and passes the player's
 * choice back to it. Draw runs once per frame and compares the SDK's current video with what it
 * remembered from the last draw, to tell a continuing video from a new one. That memory drives the
 * progress bar and keeps the buttons to one decision per video.
 */
#include "engine/sdl/VideoPanel.h"

#include "engine/device/LocalPublisherSdk.h"
#include "engine/scene/Engine.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// The panel's text at the window's reference height of 960 pixels, in pixels; it scales with the window.
constexpr float kTextPixels = 26.0f;
// Sizes below are multiplied by the height over this value: a drawable 1920 pixels high doubles
// them.
constexpr float kReferenceHeight = 960.0f;

}  // namespace

LocalPublisherSdk* VideoPanel::ShowingSdk(Engine& engine)
{
    // The cast gives null for a different SDK as well as for none, so both cases end in the same
    // early return.
    auto* sdk = dynamic_cast<LocalPublisherSdk*>(PublisherSdkOf(engine));
    if (sdk == nullptr || !sdk->Showing()) {
        return nullptr;
    }
    return sdk;
}

bool VideoPanel::Draw(Engine& engine, glm::ivec2 drawableSize, ImFont* font)
{
    LocalPublisherSdk* sdk = ShowingSdk(engine);
    if (sdk == nullptr) {
        // Forgetting the video here makes the next one start undecided, even at the same place.
        showing_ = false;
        return false;
    }
    const LocalPublisherSdk::ShowingVideo video = *sdk->Showing();
    // A video that started while the last one was ending has a fresh clock (or another place): decide it anew.
    if (!showing_ || video.location != location_ || video.secondsLeft > secondsLeft_ + 0.5) {
        decided_ = false;
        totalSeconds_ = video.secondsLeft;
    }
    showing_ = true;
    location_ = video.location;
    secondsLeft_ = video.secondsLeft;

    const ImVec2 screen(static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    // The floor keeps text legible in small windows: a height of 400 would give about 0.42 and
    // gets 0.5.
    const float unit = std::max(0.5f, screen.y / kReferenceHeight);
    // The game behind the video is dimmed; the panel is what the player looks at and the only thing that answers.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), screen, IM_COL32(0, 0, 0, 150));

    // On a 1280 x 960 drawable the width is 460; on one 400 wide it is limited to 344, leaving a
    // margin at the sides.
    const ImVec2 size(std::min(screen.x * 0.86f, 460.0f * unit), 300.0f * unit);
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(size, ImGuiCond_Always);
    // These four style values, the colour and the optional font are popped after End; the counts
    // there must follow any change here.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(20.0f * unit, 18.0f * unit));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 10.0f * unit);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(14.0f * unit, 12.0f * unit));
    ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(24, 26, 34, 245));
    if (font != nullptr) {
        ImGui::PushFont(font);
    }
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
    if (ImGui::Begin("Rewarded video", nullptr, flags)) {
        // Brings a font of whatever size to the wanted height: one of 52 pixels at unit 1 is
        // scaled by 0.5.
        ImGui::SetWindowFontScale(kTextPixels * unit / ImGui::GetFont()->FontSize);
        ImGui::TextUnformatted("Rewarded video");
        ImGui::Separator();
        ImGui::Text("For: %s", video.location.empty() ? "(no place given)" : video.location.c_str());
        ImGui::Text("Counts as watched in %.0f s", std::ceil(video.secondsLeft));
        // With 30 s in total and 12 s left the bar stands at 1 - 12 / 30 = 0.6. A total of zero
        // shows an empty bar instead of dividing by it.
        const float fraction = totalSeconds_ > 0.0 ? static_cast<float>(1.0 - video.secondsLeft / totalSeconds_) : 0.0f;
        ImGui::ProgressBar(std::clamp(fraction, 0.0f, 1.0f), ImVec2(-1.0f, 16.0f * unit), "");
        ImGui::Dummy(ImVec2(0.0f, 6.0f * unit));
        const float buttonWidth = (ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x) * 0.5f;
        const ImVec2 buttonSize(buttonWidth, 64.0f * unit);
        // After a choice both buttons stay grey until the SDK stops showing this video.
        ImGui::BeginDisabled(decided_);
        if (ImGui::Button("Watched", buttonSize)) {
            sdk->DecideVideo(LocalPublisherSdk::VideoOutcome::Watched);
            decided_ = true;
        }
        ImGui::SameLine();
        if (ImGui::Button("Close", buttonSize)) {
            sdk->DecideVideo(LocalPublisherSdk::VideoOutcome::Skipped);
            decided_ = true;
        }
        ImGui::EndDisabled();
    }
    // ImGui requires End even when Begin returned false.
    ImGui::End();
    if (font != nullptr) {
        ImGui::PopFont();
    }
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(4);
    return true;
}

}  // namespace eng::sdl
