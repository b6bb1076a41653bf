/*
 * Supplies the stroke mechanics that concrete tools build on. Each update adjusts the sound,
 * records the position, stamps marks along a curve through the last three positions, marks the
 * current point and refreshes the canvas. The mark itself is left to subclasses, since
 * markCanvas() is empty here. init() has to run before the icon and pointer classes are looked up,
 * because their names come from the node it copies.
 */
#include "easelkit/create/tools/BaseTool.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cranix/synapta/AssetProvider.h"
#include "easelkit/create/canvas/EaselKitCanvas.h"
#include "easelkit/create/tools/ToolPointer.h"
#include "runtime/assets/AssetFileLoader.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/LoaderGroup.h"
#include "runtime/display/MovieClip.h"
#include "utils/geom/BezierSegment2D.h"
#include "utils/sound/SoundManager.h"

namespace easelkit {

namespace {

constexpr size_t HISTORY_LENGTH = 3;
constexpr double END_FADE_SECONDS = 0.25;
const std::string DEFAULT_SOUND_CLASS = "ToolSound";

double angleOf(const runtime::Point& v) { return std::atan2(v.y, v.x); }

// The number of whole spacings in `length`; 0 for a length that is no number.
int wholeSteps(double length, int spacing) {
    double steps = length / spacing;
    if (!std::isfinite(steps) || steps < 1) return 0;
    // A ratio of 2.5 gives 2 steps. The cap keeps the cast within int's range, and stopping one
    // below the maximum lets a loop that runs up to and including the result increment past it
    // without overflow.
    return static_cast<int>(std::min(steps, double(std::numeric_limits<int>::max() - 1)));
}

}  // namespace

void BaseTool::init(std::shared_ptr<runtime::ILoader>, const runtime::XmlElement& node) {
    initData_ = node.copy();
    initBrushTipClass();
}

void BaseTool::initBrushTipClass() {
    const auto& library = runtime::AssetLibrary::builtIn();
    // The provider raises the library's missing-class error.
    if (!library.has(BRUSH_TIP_CLASS)) cranix::AssetProvider(library).getClass(BRUSH_TIP_CLASS);
    brushTipClass_ = library.displayFactory(BRUSH_TIP_CLASS);
}

std::shared_ptr<runtime::DisplayObject> BaseTool::newBrushTip() const {
    return brushTipClass_ ? brushTipClass_() : nullptr;
}

void BaseTool::startDraw(EaselKitCanvas& canvas, double x, double y) {
    // Without this, the first curve of the new stroke would reach back to the end of the previous
    // one.
    drawLocHistory_.clear();
    startDrawSfx();
    updateDraw(canvas, x, y);
}

void BaseTool::updateDraw(EaselKitCanvas& canvas, double x, double y) {
    // Must come before captureDrawLoc(): it compares the new point with the last recorded one, and
    // after the capture the two would always be equal.
    updateDrawSfx(x, y);
    captureDrawLoc(x, y);
    stampSegment(canvas, x, y);
    // The curve stops at a midpoint, short of the newest position, so this mark covers the
    // position itself.
    markCanvas(canvas, x, y, 0);
    canvas.refresh();
}

// The curve runs from the midpoint of the two older positions to the
// midpoint of the two newer ones, pulled toward the middle position.
void BaseTool::stampSegment(EaselKitCanvas& canvas, double x, double y) {
    // A curve needs three positions, so the first two updates of a stroke mark just the point.
    if (drawLocHistory_.size() < HISTORY_LENGTH) {
        markCanvas(canvas, x, y, 0);
        return;
    }
    const auto& h0 = drawLocHistory_[0];
    const auto& h1 = drawLocHistory_[1];
    const auto& h2 = drawLocHistory_[2];
    // For positions (0, 0), (10, 0) and (10, 10), m1 is (5, 0) and m2 is (10, 5), with control
    // points near (8.33, 0) and (10, 1.67). The next update's m1 is this m2, so successive curves
    // join without a gap.
    runtime::Point d1 = h1 - h0, d2 = h1 - h2;
    runtime::Point m1 = h0 + d1 * 0.5, m2 = h2 + d2 * 0.5;
    utils::BezierSegment2D segment(m1, m1 + d1 * (1.0 / 3), m2, m2 + d2 * (1.0 / 3));
    int n = wholeSteps(segment.length(), interpStepDist_);
    // Movement shorter than one spacing, including none at all, gets a single mark; this also
    // keeps n from being zero in the division below.
    if (n == 0) {
        markCanvas(canvas, x, y, angleOf(d2));
        return;
    }
    runtime::Point previous = m1;
    // Both ends are included, so n steps give n + 1 marks: n = 2 stamps at t = 0, 0.5 and 1.
    for (int i = 0; i <= n; ++i) {
        runtime::Point p = segment.getPointAtT(double(i) / n);
        // The first point is the curve's start, the same as previous, so their difference has no
        // direction to take an angle from.
        double angle = i == 0 ? angleOf(d2) : angleOf(p - previous);
        markCanvas(canvas, p.x, p.y, rotateOnMarkCanvas ? angle : 0);
        previous = p;
    }
}

void BaseTool::endDraw(EaselKitCanvas&, double, double) { endDrawSfx(); }

void BaseTool::captureDrawLoc(double x, double y) {
    // Drops the oldest position, so index 0 is always the oldest and the back the newest.
    if (drawLocHistory_.size() >= HISTORY_LENGTH) drawLocHistory_.erase(drawLocHistory_.begin());
    drawLocHistory_.push_back({x, y});
}

void BaseTool::markCanvas(EaselKitCanvas&, double, double, double) {}

std::optional<runtime::Point> BaseTool::lastDrawCoord() const {
    if (drawLocHistory_.empty()) return std::nullopt;
    return drawLocHistory_.back();
}

void BaseTool::updateDrawMatrix(double x, double y, double sx, double sy, double rotation) {
    // Translation comes last so that x and y are neither scaled nor rotated. Truncating puts the
    // mark at whole pixels: (12.7, 8.2) becomes (12, 8).
    drawMatrix_ = runtime::Matrix::scaling(sx, sy)
                      .concat(runtime::Matrix::rotation(rotation))
                      .concat(runtime::Matrix::translation(std::trunc(x), std::trunc(y)));
}

// The spacing divides the curve length in wholeSteps(), so zero and negative distances are raised
// to 1.
void BaseTool::setInterpStepDist(int distance) { interpStepDist_ = std::max(distance, 1); }

void BaseTool::destroy() {
    drawMatrix_ = {};
    drawLocHistory_.clear();
    brushTipClass_ = {};
    selectorIconClass_ = {};
    pointerClass_ = {};
    initData_ = {};
}

// --- icon and pointer -------------------------------------------------------

runtime::ChildFactory BaseTool::loaderClass(const std::shared_ptr<runtime::ILoader>& resources,
                                            const std::string& attribute, const std::string& defaultName) const {
    auto loader = std::dynamic_pointer_cast<runtime::AssetFileLoader>(resources);
    if (!loader) return {};
    std::string name = initData_.attribute(attribute);
    if (name.empty()) {
        std::string byId = defaultName + "_" + initData_.attribute("id");
        // The node's own attribute wins, then the plain default if the loader has it, then the
        // default with the id appended: with id "7" and no "ToolIcon" class, the name is
        // "ToolIcon_7". Without an id the plain default is asked for regardless.
        name = loader->hasClass(defaultName) || initData_.attribute("id").empty() ? defaultName : byId;
    }
    return loader->getClass(name);
}

void BaseTool::initSelectorIconClass(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement&) {
    // An empty result leaves an icon class set earlier in place.
    if (auto found = loaderClass(resources, "icon", "ToolIcon")) selectorIconClass_ = found;
}

void BaseTool::initPointerClass(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement&) {
    if (auto found = loaderClass(resources, "pointer", "ToolPointer")) pointerClass_ = found;
}

std::shared_ptr<runtime::MovieClip> BaseTool::factoryIcon(double scaleOfIcon) {
    // -1 stands for "use the tool's own iconScale".
    double s = scaleOfIcon == -1 ? iconScale : scaleOfIcon;
    auto holder = std::make_shared<runtime::MovieClip>();
    // Without an icon class the caller still gets an empty holder, whereas factoryPointer()
    // returns null when it has no class.
    if (!selectorIconClass_) return holder;
    auto icon = selectorIconClass_();
    icon->setScaleX(s);
    icon->setScaleY(s);
    if (auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(icon)) clip->stop();
    holder->addChild(icon);
    return holder;
}

std::shared_ptr<ToolPointer> BaseTool::factoryPointer() {
    if (!pointerClass_) return nullptr;
    return std::make_shared<ToolPointer>(pointerClass_());
}

// --- tool sound -------------------------------------------------------------

std::shared_ptr<runtime::AssetFileLoader> BaseTool::getSfxAssetLoader(
    const std::shared_ptr<runtime::ILoader>& resources) const {
    if (auto loader = std::dynamic_pointer_cast<runtime::AssetFileLoader>(resources)) return loader;
    // A group is searched for its "sounds" member, which must itself be an asset file loader to be
    // used.
    if (auto group = std::dynamic_pointer_cast<runtime::LoaderGroup>(resources))
        return std::dynamic_pointer_cast<runtime::AssetFileLoader>(group->getLoader("sounds"));
    return nullptr;
}

void BaseTool::initToolSound(const std::shared_ptr<runtime::ILoader>& resources, const runtime::XmlElement& node) {
    auto loader = getSfxAssetLoader(resources);
    if (!loader) return;
    std::string name = node.attribute("sfx");
    if (name.empty()) name = DEFAULT_SOUND_CLASS;
    auto sound = loader->getSound(name);
    if (!sound) return;
    // The id keeps tools that share a sound class apart: "ToolSound" for id "brush" is registered
    // as "ToolSound_brush". The check below keeps a repeated setup from registering it twice.
    sfxReference_ = name + "_" + id_;
    if (!utils::SoundManager::soundIsRegistered(sfxReference_))
        utils::SoundManager::quickRegisterSound(sfxReference_, utils::SoundAsset(*sound));
}

bool BaseTool::hasToolSound() const {
    return !sfxReference_.empty() && utils::SoundManager::soundIsRegistered(sfxReference_);
}

void BaseTool::startDrawSfx(const std::optional<std::string>& sfxReference) {
    if (sfxReference) sfxReference_ = *sfxReference;
    if (!hasToolSound()) return;
    using SM = utils::SoundManager;
    bool once = sfxType_ == SFX_TYPE_ONCE;
    SM::playSoundOnChannel(sfxReference_, SM::CHANNEL_SFX, 1, 0, 0, once ? 0 : -1);
    // A move-driven sound starts silent and is raised by updateDrawSfx() once the point changes;
    // the other types are heard at once.
    SM::setChannelVolume(SM::CHANNEL_SFX, sfxType_ == SFX_TYPE_ON_MOVE ? 0 : 1);
}

void BaseTool::endDrawSfx() {
    // A play-once sound is left to finish by itself, even past the end of the stroke.
    if (!hasToolSound() || sfxType_ == SFX_TYPE_ONCE) return;
    utils::SoundManager::stopSound(sfxReference_, END_FADE_SECONDS);
}

// Audible while the point moves: compared with the position recorded last.
void BaseTool::updateDrawSfx(double x, double y) {
    if (!hasToolSound() || sfxType_ != SFX_TYPE_ON_MOVE || drawLocHistory_.empty()) return;
    bool resting = drawLocHistory_.back() == runtime::Point{x, y};
    utils::SoundManager::setChannelVolume(utils::SoundManager::CHANNEL_SFX, resting ? 0 : 1);
}

}  // namespace easelkit
