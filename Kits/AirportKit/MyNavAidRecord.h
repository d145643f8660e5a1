#pragma once
// One radio navigation aid of the shipped table. Immutable and shared: a record is its own identity, so
// records are held in std::shared_ptr and compared by pointer (they serve as keys of pick results).
#include <QString>
#include <cstdint>
#include <memory>

class MyNavAidRecord {
public:
    // Throws MyPreconditionError when the code or the name is a null string.
    MyNavAidRecord(QString code, QString name, int32_t elevation, double latitude, double longitude);
    virtual ~MyNavAidRecord() = default;
    MyNavAidRecord(const MyNavAidRecord&) = delete;
    MyNavAidRecord& operator=(const MyNavAidRecord&) = delete;

    const QString& code() const { return _code; }
    const QString& name() const { return _name; }
    int32_t elevation() const { return _elevation; }
    // Radians, north and east positive.
    double latitude() const { return _latitude; }
    double longitude() const { return _longitude; }

private:
    const QString _code;
    const QString _name;
    const int32_t _elevation;
    const double _latitude;
    const double _longitude;
};

using MyNavAidRecordPtr = std::shared_ptr<const MyNavAidRecord>;
