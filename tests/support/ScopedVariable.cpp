#include "tests/support/ScopedVariable.h"

#include <cstdlib>

namespace testsupport {

namespace {

void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(name, value);
}

ScopedVariable::~ScopedVariable() { Set(name_, old_); }

}  // namespace testsupport
