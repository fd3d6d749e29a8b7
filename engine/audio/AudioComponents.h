#pragma once

namespace eng::data {
class ComponentRegistry;
}

namespace eng {

/// The audio component types that scenes and templates author.
void RegisterAudioComponents(data::ComponentRegistry& registry);

}  // namespace eng
