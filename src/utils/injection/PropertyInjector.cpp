/*
 * Writes the text attributes of an element into an object's properties. First targetFor picks the
 * address that matches the description, then injectInto takes each attribute through lookup,
 * access check, conversion and setter. Converters are found by the property's declared type name
 * in one table shared by the whole program, so registering one affects every later injection.
 */
#include "utils/injection/PropertyInjector.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "utils/injection/NumberParser.h"
#include "utils/injection/PropertyType.h"
#include "utils/log/Debug.h"

namespace utils {

namespace {

// Built on first use, so converters can be registered even during static initialisation. Only the
// exact text "true" gives a true bool, and an integer text without a number becomes NaN and is
// stored as 0.
std::map<std::string, PropertyInjector::Converter, std::less<>>& converters() {
    static std::map<std::string, PropertyInjector::Converter, std::less<>> table = {
        {PropertyType<bool>::name(), [](const std::string& text) { return std::any(text == "true"); }},
        {PropertyType<int32_t>::name(),
         [](const std::string& text) { return std::any(NumberParser::toInt32(NumberParser::parseInt(text))); }},
        {PropertyType<uint32_t>::name(),
         [](const std::string& text) { return std::any(NumberParser::toUint32(NumberParser::parseInt(text))); }},
        {PropertyType<double>::name(), [](const std::string& text) { return std::any(NumberParser::parseFloat(text)); }},
        {PropertyType<std::string>::name(), [](const std::string& text) { return std::any(text); }},
    };
    return table;
}

}  // namespace

// The std::any returned must hold exactly the property's declared type, or the setters made by
// ClassTable throw std::logic_error.
void PropertyInjector::registerPropertyParser(const std::string& type, Converter converter) {
    converters()[type] = std::move(converter);
}

void* PropertyInjector::targetFor(const ClassDescription& description, const std::type_info& staticType,
                                  const std::type_info& dynamicType, void* asStatic, void* asMostDerived) {
    // Setters cast the void pointer straight back to the described class, so the address has to be
    // that class's own. A class between the static and the dynamic type is refused, as neither
    // address is known to fit it.
    if (description.type() == std::type_index(staticType)) return asStatic;
    if (description.type() == std::type_index(dynamicType)) return asMostDerived;
    throw std::logic_error("the property table of " + description.name() + " does not describe a " +
                           demangledTypeName(dynamicType));
}

void PropertyInjector::injectInto(const runtime::XmlElement& element, const ClassDescription& description,
                                  void* target, const TextOf& textOf, const std::vector<std::string>& skip) {
    for (const auto& [name, text] : element.attributes()) {
        if (std::find(skip.begin(), skip.end(), name) != skip.end()) continue;
        const PropertyDescription* property = description.find(name);
        if (!property) throw std::runtime_error(textOf() + " has no property " + name);
        // Must precede the setter call: a read-only accessor has an empty setter, and calling it
        // would throw std::bad_function_call.
        if (!property->writable()) {
            throw std::runtime_error(textOf() + " has property " + name + ", but it is read-only");
        }
        auto converter = converters().find(property->type);
        if (converter == converters().end()) {
            throw std::runtime_error("Unable to convert from String to " + property->type);
        }
        property->setter(target, converter->second(text));
        Debug::log("PropertyInjector :: injected :", name, text);
    }
}

}  // namespace utils
