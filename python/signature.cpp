#include "python/signature.hpp"

namespace velnor::python {

py::object fallback_object(std::string_view text) {
    if (text == "None")
        return py::none();
    if (text == "True" || text == "False")
        return py::bool_(text == "True");
    return py::str(text.substr(1, text.size() - 2)); // a str in quotes, as well_formed() holds
}

void call_error(const char* function, const std::string& what) {
    throw py::type_error(std::string(function) + "() " + what);
}

} // namespace velnor::python
