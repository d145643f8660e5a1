#pragma once
// A chart source whose mount the test drives: it blocks in the background until the test opens its gate, then
// succeeds or fails as told. Its texts and web addresses are the test's.
#include "MyMapEntry.h"

#include <condition_variable>
#include <mutex>

namespace shelltest {

class FakeMapEntry : public MyMapEntry {
public:
    static std::shared_ptr<FakeMapEntry> create(const QString& name)
    {
        auto entry = std::shared_ptr<FakeMapEntry>(new FakeMapEntry);
        entry->_name = name;
        return entry;
    }

    // The mount's outcome and whether it must wait for openGate().
    bool willSucceed = true;
    void closeGate()
    {
        std::lock_guard guard(_gateMutex);
        _gateOpen = false;
    }
    void openGate()
    {
        {
            std::lock_guard guard(_gateMutex);
            _gateOpen = true;
        }
        _gateChanged.notify_all();
    }

    std::optional<QString> info;
    std::optional<QString> moreInfoTitle;
    std::optional<QString> searchTitle;
    std::optional<QString> preferencesTitle;
    QUrl vendor;
    QUrl search;

    QString name() const override { return _name; }
    bool lastMountOK() const override
    {
        std::lock_guard guard(lock());
        return _ok;
    }
    QString lastMountStatusMsg() const override
    {
        if (mountState() != MyMountStateMounted)
            return QStringLiteral("Mounting %1").arg(_name);
        return lastMountOK() ? QStringLiteral("%1 ready").arg(_name) : QStringLiteral("%1 failed").arg(_name);
    }
    std::optional<QString> lastMountStatusInfo() const override { return info; }
    std::optional<QString> moreInfoButtonTitle() const override { return moreInfoTitle; }
    std::optional<QString> searchButtonTitle() const override { return searchTitle; }
    std::optional<QString> preferencesButtonTitle() const override { return preferencesTitle; }
    QUrl vendorURL() const override { return vendor; }
    QUrl googleSearchURL() const override { return search; }

protected:
    void performMount() override
    {
        std::unique_lock guard(_gateMutex);
        _gateChanged.wait(guard, [this] { return _gateOpen; });
        _outcome = willSucceed;
    }
    void finishMount() override { _ok = _outcome; }

private:
    FakeMapEntry() = default;

    QString _name;
    bool _ok = false;
    bool _outcome = false;
    std::mutex _gateMutex;
    std::condition_variable _gateChanged;
    bool _gateOpen = true;
};

} // namespace shelltest
