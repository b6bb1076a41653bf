#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/assets/AssetKind.h"
#include "runtime/assets/BitmapDescription.h"
#include "runtime/assets/DrawingData.h"
#include "runtime/assets/FrameEventDescription.h"
#include "runtime/assets/TextFieldDescription.h"
#include "runtime/audio/SoundRecipe.h"
#include "runtime/display/BlendMode.h"
#include "runtime/display/Filters.h"
#include "runtime/geom/Geometry.h"

namespace runtime {

// The parsed form of the asset data; see assets/README.md for the text form.

// The placement of a child on one keyframe.
struct Placement {
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise
    double alpha = 1;

    Matrix matrix() const;
};

// The progress curve from one keyframe to the next; null holds the keyframe
// until the next one.
using EaseFunction = double (*)(double);

struct KeyframeData {
    int frame = 1;
    Placement placement = {};
    EaseFunction ease = nullptr;
    SourceRef source = {};
};

struct Parameter {
    std::string name;
    std::string value;
};

// A child of a clip or sprite: a shape, a text field or an instance of
// another symbol, on the frames firstFrame..lastFrame of its parent.
struct ChildData {
    enum class Kind { Shape, Text, Instance };

    Kind kind = Kind::Shape;
    std::string name;
    int firstFrame = 1;
    int lastFrame = 1;
    int depth = 0;
    // Sorted by frame; the first lies on firstFrame.
    std::vector<KeyframeData> keys;
    std::optional<bool> visible = {};
    std::optional<ColorTransform> colorTransform = {};
    std::optional<BlendMode> blendMode = {};
    FilterList filters = {};
    std::vector<Parameter> parameters = {};
    DrawingData drawing = {};  // Shape
    TextFieldDescription text = {};   // Text
    std::string symbol = {};   // Instance
    SourceRef source = {};
};

struct LabelData {
    std::string name;
    int frame = 1;
    SourceRef source = {};
};

struct FrameActionData {
    enum class Type { Stop, Play, GotoAndStop, GotoAndPlay, Dispatch };

    Type type = Type::Stop;
    int frame = 1;
    int targetFrame = 0;      // goto by number when no label
    std::string targetLabel = {};  // goto by label
    FrameEventDescription event = {};     // Dispatch
    SourceRef source = {};
};

struct SymbolData {
    std::string name;
    AssetKind kind = AssetKind::Clip;
    DisplayBase base = DisplayBase::Clip;
    SourceRef source = {};

    // Clips and sprites (a sprite has one frame).
    int frames = 1;
    std::vector<LabelData> labels = {};
    std::vector<ChildData> children = {};
    std::vector<FrameActionData> actions = {};
    std::vector<Parameter> parameters = {};

    BitmapDescription bitmap = {};  // base Bitmap
    SoundRecipe sound = {};  // kind Sound

    bool isDisplay() const { return kind != AssetKind::Sound; }
};

}  // namespace runtime
