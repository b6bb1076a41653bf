#pragma once

#include <memory>
#include <vector>

#include "easelkit/create/canvas/layerable/layers/ICanvasLayer.h"
#include "easelkit/create/canvas/layerable/layers/IWidget.h"

namespace runtime {
class DisplayObjectContainer;
}

namespace easelkit {

// Widgets shown in a container given at construction. Hit tests convert
// from the container's coordinates to the stage's.
class WidgetLayer : public ICanvasLayer {
public:
    using WidgetPtr = std::shared_ptr<IWidget>;

    explicit WidgetLayer(std::shared_ptr<runtime::DisplayObjectContainer> container);

    void addWidget(const WidgetPtr& widget, int x, int y);
    // Takes the widget off the layer and destroys it.
    void removeWidget(const WidgetPtr& widget);
    std::vector<WidgetPtr> getWidgetsAtPoint(int x, int y) const;
    // Converts the area's top-left to stage coordinates (in `area` itself;
    // the size is kept) and tests every widget against it.
    std::vector<WidgetPtr> getWidgetsInArea(runtime::Rectangle& area) const;
    void update();
    const std::vector<WidgetPtr>& widgets() const { return widgets_; }

    void destroy() override;
    // Empties the container; the widgets stay on the list.
    void clear() override;
    runtime::BlendMode blendMode() const override;
    void setBlendMode(runtime::BlendMode mode) override;
    bool smooth() const override { return false; }
    void setSmooth(bool) override {}
    runtime::ColorTransform colourTransform() const override;
    void setColourTransform(const runtime::ColorTransform& transform) override;
    bool isAutoCompositable() const override { return false; }
    CanvasSource drawable() const override;

private:
    std::shared_ptr<runtime::DisplayObjectContainer> container_;
    std::vector<WidgetPtr> widgets_;
};

}  // namespace easelkit
