#pragma once

#include "engine/render/PrimitiveMesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace eng {

class Engine;

/// One shape to draw, with everything the backend needs copied out of the scene.
struct MeshDraw {
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool emissive = false;
    int renderQueue = 0;
    float distance = 0.0f;  ///< from the camera to the object's origin, world units
};

/// A world label where it lands on the screen (pixels, origin bottom left; the centre of the text).
struct LabelDraw {
    std::string text;
    glm::vec2 screen{0.0f};
    float pixelHeight = 0.0f;
    glm::vec4 color{1.0f};
    float distance = 0.0f;
};

/// A line's points on the screen (pixels, origin bottom left); a line that passes behind the camera is cut there.
struct LineDraw {
    std::vector<glm::vec2> points;
    float pixelWidth = 1.0f;
    glm::vec4 color{1.0f};
};

/// What the main camera sees this frame, in the order the backend draws it: opaque shapes by render queue and
/// near to far (so the depth test rejects hidden pixels early), then blended shapes by render queue and far to
/// near, then lines and world labels far to near. Built headless as well, so tests see what would be drawn.
struct SceneView {
    bool hasCamera = false;  ///< false: no main camera, nothing but the clear colour
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  ///< the way the light travels, unit length
    glm::vec3 lightColor{1.0f};                   ///< colour times intensity
    glm::vec3 ambientColor{0.4f};
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    std::vector<LineDraw> lines;
    std::vector<LabelDraw> labels;

    static SceneView Build(Engine& engine);
};

}  // namespace eng
