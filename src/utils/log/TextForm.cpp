#include "utils/log/TextForm.h"

#include <cxxabi.h>

#include <cstdlib>

namespace utils {

std::string TextForm::className(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) name.erase(0, lastScope + 2);
    return name;
}

std::string TextForm::objectText(const std::type_info& type) {
    return "[object " + className(type) + "]";
}

}  // namespace utils
