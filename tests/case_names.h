// How the cases of a parameterised suite are named and printed: by the case's
// `name`, or by its `description` made into a test name. A test file says
// `using zx::testing::PrintTo;` in its namespace, so that gtest's messages
// show a failing case by that label, and passes CaseNamer{} to
// INSTANTIATE_TEST_SUITE_P, so that each test's name says which case it runs.
#pragma once
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace zx::testing {

template <class Case>
concept LabelledCase = requires(const Case& c) { c.name; } || requires(const Case& c) { c.description; };

template <LabelledCase Case> const char* caseLabel(const Case& c) {
    if constexpr (requires { c.name; })
        return c.name;
    else
        return c.description;
}

// A test name made of a case's label: letters and digits kept, the rest
// turned into underscores.
inline std::string caseName(const char* label) {
    std::string n = label;
    for (char& ch : n)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) ch = '_';
    return n;
}

template <LabelledCase Case> void PrintTo(const Case& c, std::ostream* os) { *os << caseLabel(c); }

struct CaseNamer {
    template <LabelledCase Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return caseName(caseLabel(info.param));
    }
};

} // namespace zx::testing
