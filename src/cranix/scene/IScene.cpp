/*
 * Builds a scene's text form from its dynamic type, so derived scenes share it.
 */
#include "cranix/scene/IScene.h"

#include <typeinfo>

#include "utils/log/TextForm.h"

namespace cranix {

std::string IScene::toString() const { return utils::TextForm::objectText(typeid(*this)); }

}  // namespace cranix
