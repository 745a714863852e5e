/*
 * Gives one running test a private directory named after its suite and test, which Write fills
 * with files and the destructor deletes.
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed again afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zandrove {

class TempFolder {
  public:
    TempFolder() {
        // Null outside a running test, so a TempFolder has to be made inside a test body.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                ("zandrove-tables-" + std::string(test->test_suite_name()) + "-" + test->name());
        // A killed run skips the destructor and leaves files under this same name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace zandrove
