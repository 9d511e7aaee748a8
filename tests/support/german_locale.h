#pragma once

#include <clocale>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>
#include <string>

// Runs a test under the German locale, in C and in C++, where the decimal point is a comma;
// skipped where the locale is not installed. Both locales are put back afterwards.
class GermanLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            std::locale::global(std::locale("de_DE.UTF-8"));
        } catch (const std::runtime_error&) {
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        }
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, cLocale_.c_str());
        std::locale::global(cppLocale_);
    }

private:
    const std::string cLocale_ = std::setlocale(LC_ALL, nullptr);
    const std::locale cppLocale_;
};
