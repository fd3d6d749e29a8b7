#include "engine/sdl/OverlayDrawer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneView.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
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

// A clip rectangle that clips nothing, in pixels from the screen's corner either way.
constexpr float kUnclipped = 1.0e6f;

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

/// A sweep from twelve o'clock over the rectangle, cut at its edges (a clip rectangle would not follow a canvas
/// that stands at an angle in the world). On screen (y down) a growing angle turns clockwise.
void AddRadialFill(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, float fill, bool clockwise, ImU32 color)
{
    const float hx = (bottomRight.x - topLeft.x) * 0.5f;
    const float hy = (bottomRight.y - topLeft.y) * 0.5f;
    if (hx <= 0.0f || hy <= 0.0f) {
        return;
    }
    const ImVec2 centre(topLeft.x + hx, topLeft.y + hy);
    const float start = -glm::half_pi<float>();
    const float turn = clockwise ? 1.0f : -1.0f;
    const float sweep = glm::two_pi<float>() * fill;
    // Sample along the sweep, and at the corners it passes, so the cut follows the rectangle exactly.
    std::vector<float> along;
    const int steps = std::max(1, static_cast<int>(std::ceil(64.0f * fill)));
    for (int i = 0; i <= steps; ++i) {
        along.push_back(sweep * static_cast<float>(i) / static_cast<float>(steps));
    }
    for (const ImVec2 corner : {ImVec2(hx, hy), ImVec2(-hx, hy), ImVec2(-hx, -hy), ImVec2(hx, -hy)}) {
        const float angle = std::atan2(corner.y, corner.x);
        float t = std::fmod(turn * (angle - start), glm::two_pi<float>());
        t = t < 0.0f ? t + glm::two_pi<float>() : t;
        if (t < sweep) {
            along.push_back(t);
        }
    }
    std::sort(along.begin(), along.end());
    auto edge = [&](float t) {
        const float angle = start + turn * t;
        const float dx = std::cos(angle);
        const float dy = std::sin(angle);
        const float kx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : FLT_MAX;
        const float ky = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : FLT_MAX;
        const float k = std::min(kx, ky);
        return ImVec2(centre.x + dx * k, centre.y + dy * k);
    };
    // Without the anti-aliased fringe: neighbouring wedges would show seams between them.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    for (std::size_t i = 1; i < along.size(); ++i) {
        if (along[i] - along[i - 1] > 1e-6f) {
            list.AddTriangleFilled(centre, edge(along[i - 1]), edge(along[i]), color);
        }
    }
    list.Flags = flags;
}

ImU32 Tinted(glm::vec4 color, glm::vec4 tint)
{
    return ToColor(color * tint);
}

/// The resource icons the game names its currencies by ("money", "wood", "iron", "glass"), drawn as small
/// pictures in the colours of the resource blocks, tinted by the image's colour. False for any other name.
bool DrawIcon(ImDrawList& list, const std::string& name, ImVec2 topLeft, ImVec2 bottomRight, glm::vec4 tint,
              ImFont* font)
{
    const float side = std::min(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    const ImVec2 c((topLeft.x + bottomRight.x) * 0.5f, (topLeft.y + bottomRight.y) * 0.5f);
    auto at = [&](float x, float y) { return ImVec2(c.x + x * side, c.y + y * side); };  // from the centre
    if (name == "money") {
        // A banknote with its value mark.
        list.AddRectFilled(at(-0.46f, -0.3f), at(0.46f, 0.3f), Tinted({0.35f, 0.8f, 0.3f, 1.0f}, tint), side * 0.06f);
        list.AddRect(at(-0.38f, -0.22f), at(0.38f, 0.22f), Tinted({0.18f, 0.5f, 0.18f, 1.0f}, tint), side * 0.04f, 0,
                     std::max(1.0f, side * 0.04f));
        const float size = side * 0.42f;
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, "$");
        list.AddText(font, size, ImVec2(c.x - extent.x * 0.5f, c.y - extent.y * 0.5f),
                     Tinted({0.12f, 0.4f, 0.12f, 1.0f}, tint), "$");
        return true;
    }
    if (name == "wood") {
        // The cut end of a log with its rings.
        list.AddCircleFilled(c, side * 0.46f, Tinted({0.45f, 0.28f, 0.13f, 1.0f}, tint), 32);
        list.AddCircleFilled(c, side * 0.38f, Tinted({0.78f, 0.58f, 0.35f, 1.0f}, tint), 32);
        list.AddCircle(c, side * 0.24f, Tinted({0.55f, 0.36f, 0.18f, 1.0f}, tint), 32, std::max(1.0f, side * 0.04f));
        list.AddCircleFilled(c, side * 0.07f, Tinted({0.55f, 0.36f, 0.18f, 1.0f}, tint), 16);
        return true;
    }
    if (name == "iron") {
        // An ingot: its top face and its front.
        list.AddQuadFilled(at(-0.3f, -0.26f), at(0.3f, -0.26f), at(0.46f, 0.04f), at(-0.46f, 0.04f),
                           Tinted({0.78f, 0.8f, 0.84f, 1.0f}, tint));
        list.AddRectFilled(at(-0.46f, 0.04f), at(0.46f, 0.26f), Tinted({0.52f, 0.54f, 0.58f, 1.0f}, tint));
        return true;
    }
    if (name == "Gear") {
        // Settings: a cog wheel, a ring with eight teeth.
        const ImU32 color = Tinted({1.0f, 1.0f, 1.0f, 1.0f}, tint);
        constexpr int kTeeth = 8;
        for (int i = 0; i < kTeeth; ++i) {
            const float a = glm::two_pi<float>() * static_cast<float>(i) / kTeeth;
            const ImVec2 along(std::cos(a), std::sin(a));
            const ImVec2 across(-along.y, along.x);
            auto corner = [&](float out, float aside) {
                return at(along.x * out + across.x * aside, along.y * out + across.y * aside);
            };
            list.AddQuadFilled(corner(0.28f, -0.085f), corner(0.48f, -0.07f), corner(0.48f, 0.07f),
                               corner(0.28f, 0.085f), color);
        }
        list.AddCircle(c, side * 0.25f, color, 32, side * 0.16f);
        return true;
    }
    if (name == "glass") {
        // A pane with a highlight.
        list.AddQuadFilled(at(0.0f, -0.46f), at(0.4f, 0.0f), at(0.0f, 0.46f), at(-0.4f, 0.0f),
                           Tinted({0.6f, 0.85f, 0.95f, 0.9f}, tint));
        list.AddLine(at(-0.14f, -0.06f), at(0.04f, -0.26f), Tinted({1.0f, 1.0f, 1.0f, 0.9f}, tint),
                     std::max(1.0f, side * 0.06f));
        return true;
    }
    return false;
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
    io.MousePos = ImVec2(pointer_.x, pointer_.y);
    io.MouseDown[0] = pointerDown_;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const auto height = static_cast<float>(drawableSize.y);
    DrawLines(list, view, height);
    DrawLabels(list, view, height);
    DrawInterface(list, engine, view, height);
    videoPanel_.Draw(engine, drawableSize, regular_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void OverlayDrawer::SetPointer(glm::vec2 position, bool down)
{
    pointer_ = position;
    pointerDown_ = down;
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
    SortWorldCanvases(items, camera);
    // World-space elements are drawn in boxes of their own before they are projected, wherever those boxes lie, so
    // nothing may be clipped to the screen while they are drawn; screen-space ones are clipped to it as usual.
    bool unclipped = false;
    auto clipToScreen = [&] {
        if (unclipped) {
            list.PopClipRect();
            unclipped = false;
        }
    };
    for (const ui::DrawItem& item : items) {
        ui::RectTransform* rect = item.graphic->GetRectTransform();
        if (rect == nullptr || item.rootCanvas == nullptr) {
            continue;
        }
        if (item.rootCanvas->EffectiveRenderMode() == ui::RenderMode::ScreenSpace) {
            clipToScreen();
            const ui::Rect screen = rect->ScreenRect();
            DrawGraphic(list, *item.graphic, ToImGui({screen.min.x, screen.Max().y}, height),
                        ToImGui({screen.Max().x, screen.min.y}, height), item.rootCanvas->ScaleFactor());
            continue;
        }
        if (camera == nullptr) {
            continue;
        }
        if (!unclipped) {
            list.PushClipRect(ImVec2(-kUnclipped, -kUnclipped), ImVec2(kUnclipped, kUnclipped), false);
            unclipped = true;
        }
        DrawWorldGraphic(list, *item.graphic, *rect, *camera, height);
    }
    clipToScreen();
}

void OverlayDrawer::DrawWorldGraphic(ImDrawList& list, ui::Graphic& graphic, const ui::RectTransform& rect,
                                     const Camera& camera, float height)
{
    // Bottom left, top left, top right, bottom right, in the world and on the screen.
    const std::array<glm::vec3, 4> corners = rect.WorldCorners();
    std::array<glm::vec2, 4> onScreen{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec3 p = camera.WorldToScreenPoint(corners[i]);
        if (p.z <= camera.nearClipPlane) {
            return;  // partly behind the camera: a projection of it would fold over
        }
        onScreen[i] = p;
    }
    const ui::Rect local = rect.LocalRect();
    if (local.Width() <= 0.0f || local.Height() <= 0.0f) {
        return;
    }
    // The element is drawn into a box of its own shape at about the pixel density it gets on the screen (so text
    // is rasterised and snapped at a fitting size), and every vertex drawn there is then carried to its point on
    // the canvas in the world and projected: the element shows in perspective, as its canvas stands.
    const float across = glm::length(onScreen[2] - onScreen[1]) / local.Width();
    const float down = glm::length(onScreen[0] - onScreen[1]) / local.Height();
    const float scale = std::max({across, down, 0.01f});
    const ImVec2 boxMax(local.Width() * scale, local.Height() * scale);
    const int first = list.VtxBuffer.Size;
    DrawGraphic(list, graphic, ImVec2(0.0f, 0.0f), boxMax, scale);
    const glm::vec3 origin = corners[1];
    const glm::vec3 right = corners[2] - corners[1];
    const glm::vec3 below = corners[0] - corners[1];
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        ImDrawVert& vertex = list.VtxBuffer[i];
        const glm::vec3 world = origin + right * (vertex.pos.x / boxMax.x) + below * (vertex.pos.y / boxMax.y);
        const glm::vec3 p = camera.WorldToScreenPoint(world);
        vertex.pos = ToImGui({p.x, p.y}, height);
    }
}

void OverlayDrawer::SortWorldCanvases(std::vector<ui::DrawItem>& items, const Camera* camera)
{
    // World-space canvases come first in the list, each in hierarchy order. Drawn over the scene without a depth
    // test, the nearer one has to come last to be on top; a stable sort keeps the order inside each canvas.
    if (camera == nullptr) {
        return;
    }
    const auto worldEnd = std::find_if(items.begin(), items.end(), [](const ui::DrawItem& item) {
        return item.rootCanvas != nullptr && item.rootCanvas->EffectiveRenderMode() == ui::RenderMode::ScreenSpace;
    });
    const glm::vec3 eye = camera->GetTransform().Position();
    auto distance = [&](const ui::DrawItem& item) {
        return item.rootCanvas == nullptr ? 0.0f : glm::distance(item.rootCanvas->GetTransform().Position(), eye);
    };
    std::stable_sort(items.begin(), worldEnd,
                     [&](const ui::DrawItem& a, const ui::DrawItem& b) { return distance(a) > distance(b); });
}

void OverlayDrawer::DrawGraphic(ImDrawList& list, ui::Graphic& graphic, ImVec2 topLeft, ImVec2 bottomRight, float scale)
{
    if (auto* image = As<ui::Image>(&graphic)) {
        DrawImage(list, *image, topLeft, bottomRight);
        return;
    }
    auto* label = As<ui::Label>(&graphic);
    if (label == nullptr) {
        return;
    }
    const float groupAlpha = ui::CanvasGroup::Combined(graphic.GetGameObject()).alpha;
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
            list.AddText(font, piece.size, ImVec2(x + piece.x, y + line.height - piece.size * 1.15f), ToColor(color),
                         piece.text.c_str(), piece.text.c_str() + piece.text.size());
        }
        y += line.height;
    }
}

void OverlayDrawer::DrawImage(ImDrawList& list, const ui::Image& image, ImVec2 topLeft, ImVec2 bottomRight)
{
    const glm::vec4 tint = image.EffectiveColor();
    if (DrawIcon(list, image.sprite, topLeft, bottomRight, tint, bold_ != nullptr ? bold_ : regular_)) {
        return;
    }
    const ImU32 color = ToColor(tint);
    const float w = bottomRight.x - topLeft.x;
    const float h = bottomRight.y - topLeft.y;
    const bool round = image.sprite == "Circle";
    const float rounding = image.sprite == "RoundedRect" ? std::min(w, h) * 0.25f : 0.0f;
    if (image.imageType == ui::ImageType::Simple || image.FillAmount() >= 1.0f) {
        if (round) {
            list.AddCircleFilled(ImVec2(topLeft.x + w * 0.5f, topLeft.y + h * 0.5f), std::min(w, h) * 0.5f, color, 48);
        } else {
            list.AddRectFilled(topLeft, bottomRight, color, rounding);
        }
        return;
    }
    const float fill = image.FillAmount();
    if (fill <= 0.0f) {
        return;
    }
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal:
            list.AddRectFilled(topLeft, ImVec2(topLeft.x + w * fill, bottomRight.y), color,
                               std::min(rounding, w * fill * 0.5f));
            break;
        case ui::FillMethod::Vertical:
            list.AddRectFilled(ImVec2(topLeft.x, bottomRight.y - h * fill), bottomRight, color,
                               std::min(rounding, h * fill * 0.5f));
            break;
        case ui::FillMethod::Radial:
            AddRadialFill(list, topLeft, bottomRight, fill, image.fillClockwise, color);
            break;
    }
}

}  // namespace eng::sdl
