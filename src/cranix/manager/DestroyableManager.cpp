/*
 * Tears the held objects down before emptying the list, since unregistering alone calls nothing on
 * them.
 */
#include "cranix/manager/DestroyableManager.h"

namespace cranix {

void DestroyableManager::destroy() {
    fanOut([](IDestroyable& obj) { obj.destroy(); });
    AbstractManager::destroy();
}

}  // namespace cranix
