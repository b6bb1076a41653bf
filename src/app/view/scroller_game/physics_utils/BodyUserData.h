#pragma once

#include <any>
#include <memory>
#include <string>

#include "runtime/physics/PhysicsBody.h"

namespace app {

class BodyShape;

// What level objects and characters keep in their bodies' user data: the
// BodyShape and a tag naming the kind. The physics kit itself writes nothing.
struct BodyUserData {
    std::weak_ptr<BodyShape> self;
    std::string tag;

    // "" for a body without this record (or without a tag), so every tag
    // test reads a missing tag as the empty text.
    static std::string tagOf(const runtime::PhysicsBody& body) {
        const auto* data = std::any_cast<BodyUserData>(&body.userData());
        return data ? data->tag : std::string();
    }
    static std::shared_ptr<BodyShape> selfOf(const runtime::PhysicsBody& body) {
        const auto* data = std::any_cast<BodyUserData>(&body.userData());
        return data ? data->self.lock() : nullptr;
    }
};

}  // namespace app
