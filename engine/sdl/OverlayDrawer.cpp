#include "engine/sdl/OverlayDrawer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneView.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

namespace eng::sdl {

namespace {

// Glyphs are rasterised once at this size and scaled for every other size; large enough to stay sharp on the
// biggest counters of the interface.
constexpr float kAtlasFontSize = 48.0f;

const char* const kRegularFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* const kBoldFonts[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

ImFont* LoadFont(const char* const* candidates, std::size_t count)
{
    ImGuiIO& io = ImGui::GetIO();
    for (std::size_t i = 0; i < count; ++i) {
        std::error_code ec;
        if (std::filesystem::exists(candidates[i], ec)) {
            if (ImFont* font = io.Fonts->AddFontFromFileTTF(candidates[i], kAtlasFontSize)) {
                return font;
            }
        }
    }
    return nullptr;
}

ImU32 ToColor(glm::vec4 color)
{
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, std::clamp(color.a, 0.0f, 1.0f)));
}

/// A screen point (origin bottom left) as ImGui wants it (origin top left).
ImVec2 ToImGui(glm::vec2 point, float height)
{
    return {point.x, height - point.y};
}

void DrawOutlinedText(ImDrawList& list, ImFont* font, float size, ImVec2 at, glm::vec4 color, const char* begin,
                      const char* end)
{
    const float o = std::max(1.0f, size / 18.0f);
    // The outline contrasts with the text: dark around light text, light around dark text.
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const float edge = luminance > 0.5f ? 0.0f : 1.0f;
    const ImU32 shadow = ToColor({edge, edge, edge, color.a * 0.75f});
    for (const ImVec2 d : {ImVec2(-o, 0), ImVec2(o, 0), ImVec2(0, -o), ImVec2(0, o)}) {
        list.AddText(font, size, ImVec2(at.x + d.x, at.y + d.y), shadow, begin, end);
    }
    list.AddText(font, size, at, ToColor(color), begin, end);
}

/// A piece of text placed on one line of a label.
struct Piece {
    std::string text;
    float size = 0.0f;  ///< pixels
    glm::vec4 color{1.0f};
    bool bold = false;
    float x = 0.0f;
    float width = 0.0f;
};
struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float height = 0.0f;
};

/// Lays the runs out in lines no wider than `maxWidth` pixels, breaking at spaces and at line breaks.
std::vector<Line> LayOut(const std::vector<ui::TextRun>& runs, float scale, float maxWidth, ImFont* regular,
                         ImFont* bold)
{
    std::vector<Line> lines(1);
    auto place = [&](const std::string& word, const ui::TextRun& run) {
        const float size = run.style.size * scale;
        ImFont* font = run.style.bold && bold != nullptr ? bold : regular;
        const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, word.c_str(), word.c_str() + word.size()).x;
        Line* line = &lines.back();
        const bool isSpace = word == " ";
        if (line->width + width > maxWidth + 0.5f && line->width > 0.0f) {
            if (isSpace) {
                return;  // a space at a break is dropped
            }
            lines.emplace_back();
            line = &lines.back();
        }
        line->pieces.push_back({word, size, run.style.color, run.style.bold, line->width, width});
        line->width += width;
        line->height = std::max(line->height, size * 1.15f);
    };
    for (const ui::TextRun& run : runs) {
        std::string word;
        for (const char c : run.text) {
            if (c == ' ' || c == '\n') {
                if (!word.empty()) {
                    place(word, run);
                    word.clear();
                }
                if (c == ' ') {
                    place(" ", run);
                } else {
                    lines.back().height = std::max(lines.back().height, run.style.size * scale * 1.15f);
                    lines.emplace_back();
                }
                continue;
            }
            word += c;
        }
        if (!word.empty()) {
            place(word, run);
        }
    }
    return lines;
}

}  // namespace

OverlayDrawer::~OverlayDrawer()
{
    if (started_) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui::DestroyContext();
    }
}

bool OverlayDrawer::Init(const char* glslVersion, std::string& error)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of the overlay is kept between runs
    io.LogFilename = nullptr;
    regular_ = LoadFont(kRegularFonts, std::size(kRegularFonts));
    bold_ = LoadFont(kBoldFonts, std::size(kBoldFonts));
    if (regular_ == nullptr) {
        log::Warn("[Desktop] No TrueType font found; the interface uses the built-in bitmap font");
        regular_ = io.Fonts->AddFontDefault();
    }
    std::string version(glslVersion);
    while (!version.empty() && version.back() == '\n') {
        version.pop_back();
    }
    if (!ImGui_ImplOpenGL3_Init(version.c_str())) {
        error = "the ImGui OpenGL backend cannot start";
        ImGui::DestroyContext();
        return false;
    }
    started_ = true;
    return true;
}

void OverlayDrawer::Draw(Engine& engine, const SceneView& view, glm::ivec2 drawableSize)
{
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = static_cast<float>(engine.GetTime().FrameDelta());
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const auto height = static_cast<float>(drawableSize.y);
    DrawLines(list, view, height);
    DrawLabels(list, view, height);
    DrawInterface(list, engine, view, height);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void OverlayDrawer::DrawLines(ImDrawList& list, const SceneView& view, float height)
{
    for (const LineDraw& line : view.lines) {
        std::vector<ImVec2> points;
        points.reserve(line.points.size());
        for (const glm::vec2& p : line.points) {
            points.push_back(ToImGui(p, height));
        }
        list.AddPolyline(points.data(), static_cast<int>(points.size()), ToColor(line.color), ImDrawFlags_None,
                         line.pixelWidth);
    }
}

void OverlayDrawer::DrawLabels(ImDrawList& list, const SceneView& view, float height)
{
    for (const LabelDraw& label : view.labels) {
        const float size = std::clamp(label.pixelHeight, 6.0f, 160.0f);
        ImFont* font = bold_ != nullptr ? bold_ : regular_;
        const char* begin = label.text.c_str();
        const char* end = begin + label.text.size();
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end);
        const ImVec2 centre = ToImGui(label.screen, height);
        DrawOutlinedText(list, font, size, ImVec2(centre.x - extent.x * 0.5f, centre.y - extent.y * 0.5f), label.color,
                         begin, end);
    }
}

void OverlayDrawer::DrawInterface(ImDrawList& list, Engine& engine, const SceneView& /*view*/, float height)
{
    std::vector<ui::DrawItem> items;
    ui::CollectDrawList(engine, items);
    const Camera* camera = Camera::Main(engine);
    for (const ui::DrawItem& item : items) {
        ui::RectTransform* rect = item.graphic->GetRectTransform();
        if (rect == nullptr || item.rootCanvas == nullptr) {
            continue;
        }
        // The element's rectangle on the screen, and the pixels per canvas unit there.
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        float scale = 1.0f;
        if (item.rootCanvas->EffectiveRenderMode() == ui::RenderMode::ScreenSpace) {
            const ui::Rect screen = rect->ScreenRect();
            min = screen.min;
            max = screen.Max();
            scale = item.rootCanvas->ScaleFactor();
        } else {
            if (camera == nullptr) {
                continue;
            }
            const auto corners = rect->WorldCorners();
            const glm::vec3 a = camera->WorldToScreenPoint(corners[0]);
            const glm::vec3 c = camera->WorldToScreenPoint(corners[2]);
            if (a.z <= camera->nearClipPlane || c.z <= camera->nearClipPlane) {
                continue;
            }
            min = glm::min(glm::vec2(a), glm::vec2(c));
            max = glm::max(glm::vec2(a), glm::vec2(c));
            const float units = rect->LocalRect().Height();
            scale = units > 0.0f ? (max.y - min.y) / units : 1.0f;
        }
        const ImVec2 topLeft = ToImGui({min.x, max.y}, height);
        const ImVec2 bottomRight = ToImGui({max.x, min.y}, height);
        const float groupAlpha = ui::CanvasGroup::Combined(item.graphic->GetGameObject()).alpha;

        if (auto* image = dynamic_cast<ui::Image*>(item.graphic)) {
            const ImU32 color = ToColor(image->EffectiveColor());
            const float w = bottomRight.x - topLeft.x;
            const float h = bottomRight.y - topLeft.y;
            const bool round = image->sprite == "Circle";
            const float rounding = image->sprite == "RoundedRect" ? std::min(w, h) * 0.25f : 0.0f;
            if (image->imageType == ui::ImageType::Simple || image->FillAmount() >= 1.0f) {
                if (round) {
                    list.AddCircleFilled(ImVec2(topLeft.x + w * 0.5f, topLeft.y + h * 0.5f), std::min(w, h) * 0.5f,
                                         color, 48);
                } else {
                    list.AddRectFilled(topLeft, bottomRight, color, rounding);
                }
                continue;
            }
            const float fill = image->FillAmount();
            switch (image->fillMethod) {
                case ui::FillMethod::Horizontal:
                    list.AddRectFilled(topLeft, ImVec2(topLeft.x + w * fill, bottomRight.y), color, rounding);
                    break;
                case ui::FillMethod::Vertical:
                    list.AddRectFilled(ImVec2(topLeft.x, bottomRight.y - h * fill), bottomRight, color, rounding);
                    break;
                case ui::FillMethod::Radial: {
                    // A sweep from twelve o'clock; on screen (y down) a growing angle turns clockwise.
                    const ImVec2 centre(topLeft.x + w * 0.5f, topLeft.y + h * 0.5f);
                    const float radius = std::sqrt(w * w + h * h) * 0.5f;
                    const float start = -glm::half_pi<float>();
                    const float sweep = glm::two_pi<float>() * fill * (image->fillClockwise ? 1.0f : -1.0f);
                    const int steps = std::max(2, static_cast<int>(48 * fill));
                    list.PushClipRect(topLeft, bottomRight, true);
                    for (int i = 0; i < steps; ++i) {
                        const float a0 = start + sweep * static_cast<float>(i) / steps;
                        const float a1 = start + sweep * static_cast<float>(i + 1) / steps;
                        list.AddTriangleFilled(
                            centre, ImVec2(centre.x + std::cos(a0) * radius, centre.y + std::sin(a0) * radius),
                            ImVec2(centre.x + std::cos(a1) * radius, centre.y + std::sin(a1) * radius), color);
                    }
                    list.PopClipRect();
                    break;
                }
            }
            continue;
        }

        if (auto* label = dynamic_cast<ui::Label*>(item.graphic)) {
            const float w = bottomRight.x - topLeft.x;
            const float h = bottomRight.y - topLeft.y;
            const std::vector<Line> lines = LayOut(label->Runs(), scale, w, regular_, bold_);
            float total = 0.0f;
            for (const Line& line : lines) {
                total += line.height;
            }
            const glm::vec2 factor = ui::AlignmentFactor(label->alignment);
            float y = topLeft.y + (h - total) * factor.y;
            for (const Line& line : lines) {
                const float x = topLeft.x + (w - line.width) * factor.x;
                for (const Piece& piece : line.pieces) {
                    ImFont* font = piece.bold && bold_ != nullptr ? bold_ : regular_;
                    glm::vec4 color = piece.color;
                    color.a *= groupAlpha;
                    list.AddText(font, piece.size, ImVec2(x + piece.x, y + line.height - piece.size * 1.15f),
                                 ToColor(color), piece.text.c_str(), piece.text.c_str() + piece.text.size());
                }
                y += line.height;
            }
        }
    }
}

}  // namespace eng::sdl
