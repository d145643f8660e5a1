#pragma once
// Renames a waypoint (a null name is an absent one); its inverse gives the former name back.
#include "MyWayPointJob.h"

#include <QString>

class MyRenameWayPointJob : public MyWayPointJob {
public:
    const QString& newName() const { return _newName; }
    void setNewName(const QString& name) { _newName = name; }

    std::shared_ptr<MyEditJob> run(MyDocument& document) override;

private:
    QString _newName;
};
