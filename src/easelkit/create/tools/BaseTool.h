#pragma once

#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "easelkit/create/tools/ISlotSelectable.h"
#include "runtime/display/Timeline.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"
#include "runtime/xml/XmlElement.h"

namespace runtime {
class AssetFileLoader;
class ILoader;
}  // namespace runtime

namespace easelkit {

class EaselKitCanvas;
class ToolPointer;

// A drawing tool: one stroke position per update becomes stamps along a
// cubic curve through the last three positions, spaced `interpStepDist`
// view units apart, then one refresh of the canvas.
//
//   tool->startDraw(canvas, x, y);     // every update while drawing:
//   tool->updateDraw(canvas, x, y);
//   tool->endDraw(canvas, x, y);
//
// The tool sound, when one is registered under its reference, plays on the
// effects channel; a tool without one skips every sound step.
class BaseTool : public runtime::EventDispatcher, public ISlotSelectable {
public:
    static constexpr double RADS_TO_DEGREES = 180 / std::numbers::pi;
    static constexpr int POINTER_ROTATION_NONE = 0;
    static constexpr int POINTER_ROTATION_STANDARD_WITH_CANVAS = 1;
    static constexpr int POINTER_ROTATION_FOLLOW_MOTION = 2;
    static constexpr int POINTER_SCALE_NONE = 0;
    static constexpr int POINTER_SCALE_DOWN_ON_DRAW = 1;
    static inline const std::string SFX_TYPE_ONCE = "ONCE";
    static inline const std::string SFX_TYPE_ON_MOVE = "ON_MOVE";
    static inline const std::string SFX_TYPE_CONTINUOUS = "CONTINUOUS";
    static inline const std::string BRUSH_TIP_CLASS = "BrushTip";

    BaseTool() = default;
    ~BaseTool() override = default;

    // Keeps a copy of the tool element and resolves the brush tip class of
    // the application's asset library (a missing one throws).
    virtual void init(std::shared_ptr<runtime::ILoader> resources, const runtime::XmlElement& node);
    virtual void startDraw(EaselKitCanvas& canvas, double x, double y);
    virtual void updateDraw(EaselKitCanvas& canvas, double x, double y);
    virtual void endDraw(EaselKitCanvas& canvas, double x, double y);
    void captureDrawLoc(double x, double y);
    // One stamp; nothing in the base.
    virtual void markCanvas(EaselKitCanvas& canvas, double x, double y, double angle);
    // Called on every update of the draw manager while the tool is set.
    virtual void softUpdate() {}
    virtual void destroy();

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    const runtime::XmlElement& initData() const { return initData_; }
    virtual int pointerRotationMode() const { return POINTER_ROTATION_STANDARD_WITH_CANVAS; }
    virtual int pointerScaleMode() const { return POINTER_SCALE_NONE; }
    std::optional<runtime::Point> lastDrawCoord() const;
    const std::vector<runtime::Point>& drawLocHistory() const { return drawLocHistory_; }
    const runtime::Matrix& drawMatrix() const { return drawMatrix_; }
    int interpStepDist() const { return interpStepDist_; }
    const std::string& sfxType() const { return sfxType_; }
    // Empty text gives "ON_MOVE".
    void setSfxType(const std::string& type) { sfxType_ = type.empty() ? SFX_TYPE_ON_MOVE : type; }
    const std::string& sfxReference() const { return sfxReference_; }

    std::shared_ptr<runtime::MovieClip> factoryIcon(double scale = -1) override;
    // A pointer over a new instance of the pointer class; null without one.
    std::shared_ptr<ToolPointer> factoryPointer();

    double scale = 1;
    double iconScale = 1;
    bool rotateOnMarkCanvas = true;

protected:
    // Identity, then scaled, rotated (radians) and moved to the position
    // truncated toward zero.
    void updateDrawMatrix(double x, double y, double sx, double sy, double rotation = 0);
    // The spacing of the stamps; never below 1, since strokes divide by it.
    void setInterpStepDist(int distance);
    std::shared_ptr<runtime::DisplayObject> newBrushTip() const;

    void initSelectorIconClass(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement& node);
    void initBrushTipClass();
    void initPointerClass(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement& node);
    void initToolSound(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement& node);
    void startDrawSfx(const std::optional<std::string>& sfxReference = std::nullopt);
    void endDrawSfx();
    void updateDrawSfx(double x, double y);
    std::shared_ptr<runtime::AssetFileLoader> getSfxAssetLoader(const std::shared_ptr<runtime::ILoader>& resources) const;

private:
    bool hasToolSound() const;
    runtime::ChildFactory loaderClass(const std::shared_ptr<runtime::ILoader>& resources, const std::string& attribute,
                                      const std::string& defaultName) const;
    void stampSegment(EaselKitCanvas& canvas, double x, double y);

    std::string id_;
    int interpStepDist_ = 8;
    runtime::ChildFactory brushTipClass_;
    runtime::ChildFactory selectorIconClass_;
    runtime::ChildFactory pointerClass_;
    std::string sfxReference_;
    std::string sfxType_ = SFX_TYPE_ON_MOVE;
    runtime::XmlElement initData_;
    runtime::Matrix drawMatrix_;
    std::vector<runtime::Point> drawLocHistory_;
};

}  // namespace easelkit
