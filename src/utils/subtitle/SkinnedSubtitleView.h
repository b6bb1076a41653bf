#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "utils/subtitle/ISubtitleView.h"

namespace utils {

// A subtitle view over a skin clip holding a text field of a given
// instance name. The skin shows exactly while the view is not hidden and has
// text; a new view is hidden. The skin takes no pointer input.
class SkinnedSubtitleView : public ISubtitleView {
public:
    // Writes plain text into the skin's text field. The text runtime
    // installs it; until then the text is kept by the view alone.
    using TextWriter = std::function<void(runtime::DisplayObject& field, const std::string& text)>;
    static TextWriter setTextWriter(TextWriter writer);

    // Throws "child <name> is not defined in skin" when the skin has no such child.
    explicit SkinnedSubtitleView(std::shared_ptr<runtime::DisplayObjectContainer> skin,
                                 std::string textFieldInstanceName = "outputTextField");

    void destroy();
    void displaySubtitle(const std::string& val) override;
    void clear() override { displaySubtitle(""); }
    void show();
    void hide();
    bool isHidden() const { return isHidden_; }

    const std::string& text() const { return text_; }
    const std::shared_ptr<runtime::DisplayObjectContainer>& skin() const { return skin_; }
    const std::shared_ptr<runtime::DisplayObject>& outputTextField() const { return outputTextField_; }
    const std::string& textFieldInstanceName() const { return textFieldInstanceName_; }

private:
    void retreiveTextFieldFromSkin();
    void updateVisible();

    std::shared_ptr<runtime::DisplayObjectContainer> skin_;
    std::string textFieldInstanceName_;
    std::shared_ptr<runtime::DisplayObject> outputTextField_;
    std::string text_;
    bool isHidden_ = true;
};

}  // namespace utils
