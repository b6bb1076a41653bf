#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cranix/manager/IInteractable.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/TextFormat.h"

namespace runtime {
class MouseEvent;
}

namespace utils {

// A button drawn in code: a one-line label (simple markup allowed) in a
// filled, outlined box `padding` wider than the label on every side. Each
// write of a look property draws it anew. Hold it by std::shared_ptr: a
// click may destroy it, and the dispatch keeps it alive meanwhile.
class TextButton : public runtime::Sprite, public cranix::IInteractable {
public:
    using ClickParams = std::vector<std::any>;
    using ClickFunction = std::function<void(const ClickParams&)>;

    static constexpr uint32_t LABEL_COLOUR = 0x111111;
    static constexpr uint32_t OUTLINE_COLOUR = 0x111111;

    explicit TextButton(std::string label, ClickFunction onClick = {},
                        std::optional<ClickParams> onClickParams = std::nullopt, double padding = 5,
                        uint32_t fillColour = 0xEFEFEF, double fillAlpha = 1);

    void enableInteraction() override;
    void disableInteraction() override;
    bool isInteractable() const override { return isEnabled_; }

    const std::string& label() const { return label_; }
    void setLabel(const std::string& label);
    double padding() const { return padding_; }
    void setPadding(double padding);
    uint32_t fillColour() const { return fillColour_; }
    void setFillColour(uint32_t colour);
    double fillAlpha() const { return fillAlpha_; }
    void setFillAlpha(double alpha);
    const runtime::TextFormat& labelTextFormat() const { return labelTextFormat_; }
    void setLabelTextFormat(const runtime::TextFormat& format);

    // Drops the click function, its parameters, the format, the box and the
    // label field; later calls and clicks do nothing.
    void destroy();

    // The box below the label and the label; null once destroyed.
    const std::shared_ptr<runtime::Shape>& hitAreaShape() const { return hitAreaShape_; }
    const std::shared_ptr<runtime::TextField>& tfLabel() const { return tfLabel_; }

protected:
    virtual void build();
    virtual void renderButton();
    virtual void renderHitArea();
    virtual void handleMouseClick(runtime::MouseEvent& event);

private:
    static runtime::TextFormat defaultLabelFormat();

    ClickFunction onClick_;
    std::optional<ClickParams> onClickParams_;
    std::string label_;
    double padding_;
    uint32_t fillColour_;
    double fillAlpha_;
    std::shared_ptr<runtime::Shape> hitAreaShape_;
    std::shared_ptr<runtime::TextField> tfLabel_;
    bool isEnabled_ = true;
    runtime::TextFormat labelTextFormat_ = defaultLabelFormat();
};

}  // namespace utils
