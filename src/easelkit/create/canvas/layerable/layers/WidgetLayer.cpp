/*
 * Keeps a list of widgets beside the container that shows their views. Adding and removing touch
 * both, while hit tests and updates walk the list alone, so a widget without a view still takes
 * part in them. Those walks run over a copy of the list, which lets a widget add or remove widgets
 * while it is being called.
 */
#include "easelkit/create/canvas/layerable/layers/WidgetLayer.h"

#include <algorithm>

#include "runtime/display/DisplayObjectContainer.h"

namespace easelkit {

WidgetLayer::WidgetLayer(std::shared_ptr<runtime::DisplayObjectContainer> container)
    : container_(std::move(container)) {}

void WidgetLayer::addWidget(const WidgetPtr& widget, int x, int y) {
    if (!widget) return;
    if (auto view = widget->view(); view && container_) {
        view->setX(x);
        view->setY(y);
        container_->addChild(view);
    }
    widgets_.push_back(widget);
}

void WidgetLayer::removeWidget(const WidgetPtr& widget) {
    if (!widget) return;
    // The parent check leaves a view alone when it was never added or has since moved to another
    // container.
    if (auto view = widget->view(); view && container_ && view->parent() == container_.get())
        container_->removeChild(view);
    // Takes out every entry for the widget, so one added twice goes in a single call.
    std::erase(widgets_, widget);
    widget->destroy();
}

std::vector<WidgetLayer::WidgetPtr> WidgetLayer::getWidgetsAtPoint(int x, int y) const {
    runtime::Point onStage = container_ ? container_->localToGlobal({double(x), double(y)}) : runtime::Point{};
    std::vector<WidgetPtr> hit;
    for (const auto& widget : std::vector(widgets_))
        if (widget->pointCollisionAt(static_cast<int>(onStage.x), static_cast<int>(onStage.y))) hit.push_back(widget);
    return hit;
}

std::vector<WidgetLayer::WidgetPtr> WidgetLayer::getWidgetsInArea(runtime::Rectangle& area) const {
    if (container_) {
        runtime::Point topLeft = container_->localToGlobal({area.x, area.y});
        area.x = topLeft.x;
        area.y = topLeft.y;
    }
    std::vector<WidgetPtr> hit;
    for (const auto& widget : std::vector(widgets_))
        if (widget->areaCollisionAt(area)) hit.push_back(widget);
    return hit;
}

void WidgetLayer::update() {
    for (const auto& widget : std::vector(widgets_)) widget->update();
}

void WidgetLayer::destroy() {
    // The list is emptied before the widgets are destroyed, so a widget that reaches back into the
    // layer finds no entries and cannot disturb this walk. The last one added is destroyed first.
    auto widgets = std::move(widgets_);
    widgets_.clear();
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) (*it)->destroy();
}

void WidgetLayer::clear() {
    if (container_) container_->removeChildren();
}

runtime::BlendMode WidgetLayer::blendMode() const {
    return container_ ? container_->blendMode() : runtime::BlendMode::Normal;
}
void WidgetLayer::setBlendMode(runtime::BlendMode mode) {
    if (container_) container_->setBlendMode(mode);
}
runtime::ColorTransform WidgetLayer::colourTransform() const {
    return container_ ? container_->colorTransform() : runtime::ColorTransform{};
}
void WidgetLayer::setColourTransform(const runtime::ColorTransform& transform) {
    if (container_) container_->setColorTransform(transform);
}
CanvasSource WidgetLayer::drawable() const { return container_; }

}  // namespace easelkit
