#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/xml/XmlElement.h"
#include "utils/injection/ClassDescription.h"
#include "utils/log/TextForm.h"

namespace utils {

// Copies the attributes of a configuration element into the public
// properties of the same names of an object, converting each text to the
// property's declared type through the converter table.
class PropertyInjector {
public:
    using Converter = std::function<std::any(const std::string& text)>;

    PropertyInjector() = delete;

    // Sets `instance`'s properties from `element`'s attributes, in document
    // order, skipping the names in `skip`. Throws std::runtime_error on the
    // first attribute that cannot be set; the ones before it stay set.
    // `description` must describe the instance's own class.
    template <class T>
    static void inject(const runtime::XmlElement& element, const ClassDescription& description,
                       T& instance, const std::vector<std::string>& skip = {});

    // Adds a converter for a declared type name, or replaces the one it has.
    static void registerPropertyParser(const std::string& type, Converter converter);

    template <class T>
    static const ClassDescription& getTypeDescription() {
        return T::typeDescription();
    }

private:
    using TextOf = std::function<std::string()>;
    static void injectInto(const runtime::XmlElement& element, const ClassDescription& description,
                           void* target, const TextOf& textOf, const std::vector<std::string>& skip);
    static void* targetFor(const ClassDescription& description, const std::type_info& staticType,
                           const std::type_info& dynamicType, void* asStatic, void* asMostDerived);
};

template <class T>
void PropertyInjector::inject(const runtime::XmlElement& element, const ClassDescription& description,
                              T& instance, const std::vector<std::string>& skip) {
    void* mostDerived = &instance;
    if constexpr (std::is_polymorphic_v<T>) mostDerived = dynamic_cast<void*>(&instance);
    void* target = targetFor(description, typeid(T), typeid(instance), &instance, mostDerived);
    injectInto(element, description, target, [&instance] { return TextForm::of(instance); }, skip);
}

}  // namespace utils
