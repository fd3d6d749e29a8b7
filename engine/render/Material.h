#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// How a surface looks: a colour, the draw queue, and the named switches and numbers that the park's components
/// set on it (a fader turns a material transparent by queue and alpha and toggles a shader keyword).
struct Material {
    /// Render queues as the renderer reads them: below kTransparentQueue draws opaque, front to back; from it on
    /// draws blended, back to front.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    std::string name;             ///< how tools and logs name it
    std::string shader = "Toon";  ///< the look it was authored for; the renderer has one lit shader
    glm::vec4 color{1.0f};        ///< RGBA, 0..1; alpha below 1 blends
    int renderQueue = kGeometryQueue;
    bool emissive = false;                ///< drawn at full colour, ignoring the light
    std::vector<std::string> keywords;    ///< enabled shader keywords, each once
    std::map<std::string, float> floats;  ///< named shader numbers ("_Surface")

    template <class V>
    void Describe(V& v)
    {
        v("name", name);
        v("shader", shader);
        v("color", color);
        v("renderQueue", renderQueue);
        v("emissive", emissive);
        v("keywords", keywords);
        v("floats", floats);
    }

    /// Blended: in the transparent queue, or not fully opaque.
    bool IsTransparent() const { return renderQueue >= kTransparentQueue || color.a < 1.0f; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    void SetKeyword(std::string_view keyword, bool enabled);

    void SetFloat(const std::string& property, float value) { floats[property] = value; }
    /// The number, or `fallback` when the material has none of that name.
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    bool HasProperty(const std::string& property) const { return floats.contains(property); }
};

}  // namespace eng
