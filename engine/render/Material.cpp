/*
 * Keeps a material's keywords as an unsorted list without duplicates, searched from the front, and
 * looks up its named numbers.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace eng {

void Material::EnableKeyword(std::string_view keyword)
{
    // Enabling a keyword twice leaves one entry.
    if (IsKeywordEnabled(keyword)) {
        return;
    }
    keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword)
{
    std::erase_if(keywords, [&](const std::string& k) { return k == keyword; });
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    if (enabled) {
        EnableKeyword(keyword);
    } else {
        DisableKeyword(keyword);
    }
}

float Material::GetFloat(const std::string& property, float fallback) const
{
    // operator[] would insert a 0 for a missing name and make HasProperty true from then on.
    auto it = floats.find(property);
    return it == floats.end() ? fallback : it->second;
}

}  // namespace eng
