// Each test process keeps its settings in a folder of its own: the English and French runs of an executable, and
// the other test executables, run at the same time and must neither read nor clear each other's settings.
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TestPrivateSettings final : public ::testing::Environment {
public:
    // Before any test, so before the program's settings store is first made.
    void SetUp() override
    {
        _folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(_folder->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, _folder->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _folder->path());
    }
    void TearDown() override { _folder.reset(); }

private:
    std::unique_ptr<QTemporaryDir> _folder;
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new TestPrivateSettings);

} // namespace
