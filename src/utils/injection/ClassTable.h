/*
 * Builds a ClassDescription from a chain of calls, turning typed member pointers into setters that
 * share one untyped signature. Each setter casts its void pointer back to C, unwraps the std::any
 * to the property's exact type, and then assigns the field or calls the member function.
 * Properties taken from a base get an extra layer that first converts the pointer from C to the
 * base. Since a later entry replaces an earlier one of the same name, bases have to come before
 * the class's own lines.
 */
#pragma once

#include <any>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

#include "utils/injection/ClassDescription.h"
#include "utils/injection/PropertyType.h"

namespace utils {

// Declares the property table of class C, one line per property, next to
// the class:
//
//   const utils::ClassDescription& MyView::typeDescription() {
//       static const utils::ClassDescription table = utils::ClassTable<MyView>("MyView")
//           .base<BaseView>()                                   // BaseView::typeDescription()
//           .field("worldName", &MyView::worldName)             // plain field
//           .property("panelIDs", &MyView::panelIDs, &MyView::setPanelIDs)
//           .writeOnly("skin", &MyView::setSkin)
//           .readOnly("title", &MyView::title);
//       return table;
//   }
template <class C>
class ClassTable {
public:
    explicit ClassTable(std::string name) : description_(std::move(name), std::type_index(typeid(C))) {}

    // Takes in every property of a base's table, reached through C.
    template <class B>
    ClassTable& base() {
        static_assert(std::is_base_of_v<B, C> && !std::is_same_v<B, C>);
        // Iterates over copies, so the moves below leave the base's own table intact.
        for (auto property : B::typeDescription().properties()) {
            // A read-only property has an empty setter; wrapping it would make it look callable.
            if (property.setter) {
                // The base's setter casts its void pointer to B, but callers pass the address of a
                // C. Going through C* to B* applies the offset that multiple inheritance can put
                // between the two; handing the pointer on unchanged could write to the wrong
                // place.
                property.setter = [setter = std::move(property.setter)](void* instance, const std::any& value) {
                    B* asBase = static_cast<C*>(instance);
                    setter(asBase, value);
                };
            }
            description_.add(std::move(property));
        }
        return *this;
    }

    template <class M, class T>
    ClassTable& field(std::string name, T M::*member) {
        static_assert(std::is_base_of_v<M, C>);
        add(std::move(name), PropertyType<T>::name(), PropertyKind::Field, PropertyAccess::ReadWrite,
            [member](C& object, const std::any& value) { object.*member = valueOf<T>(value); });
        return *this;
    }

    // The getter serves only to check the type at compile time; it is not stored.
    template <class MG, class R, class MS, class P>
    ClassTable& property(std::string name, R (MG::*)() const, void (MS::*setter)(P)) {
        using T = std::remove_cvref_t<P>;
        // References and const are stripped first, so a getter returning const std::string&
        // matches a setter taking std::string.
        static_assert(std::is_same_v<std::remove_cvref_t<R>, T>, "getter and setter disagree on the type");
        return accessor<MS, P>(std::move(name), PropertyAccess::ReadWrite, setter);
    }

    template <class M, class P>
    ClassTable& writeOnly(std::string name, void (M::*setter)(P)) {
        return accessor<M, P>(std::move(name), PropertyAccess::WriteOnly, setter);
    }

    template <class M, class R>
    ClassTable& readOnly(std::string name, R (M::*)() const) {
        static_assert(std::is_base_of_v<M, C>);
        description_.add({std::move(name), PropertyType<std::remove_cvref_t<R>>::name(),
                          PropertyKind::Accessor, PropertyAccess::ReadOnly, {}});
        return *this;
    }

    operator ClassDescription() const { return description_; }

private:
    template <class T>
    static const T& valueOf(const std::any& value) {
        // The cast needs the exact type and converts nothing: an int32_t inside the std::any does
        // not satisfy a double property.
        if (const T* typed = std::any_cast<T>(&value)) return *typed;
        throw std::logic_error("converter gave a value that is not a " + PropertyType<T>::name());
    }

    template <class M, class P>
    ClassTable& accessor(std::string name, PropertyAccess access, void (M::*setter)(P)) {
        static_assert(std::is_base_of_v<M, C>);
        using T = std::remove_cvref_t<P>;
        add(std::move(name), PropertyType<T>::name(), PropertyKind::Accessor, access,
            [setter](C& object, const std::any& value) { (object.*setter)(valueOf<T>(value)); });
        return *this;
    }

    template <class Store>
    void add(std::string name, std::string type, PropertyKind kind, PropertyAccess access, Store store) {
        description_.add({std::move(name), std::move(type), kind, access,
                          [store](void* instance, const std::any& value) {
                              // Valid only if the pointer was made from a C*; a void pointer
                              // carries no type to check against.
                              store(*static_cast<C*>(instance), value);
                          }});
    }

    ClassDescription description_;
};

}  // namespace utils
