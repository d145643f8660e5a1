#pragma once
// The platform's value classes as keyed archives name them. The archiver writes lists, maps and the mutable
// forms of strings and data under the mutable classes; the unarchiver accepts the mutable and the immutable
// name of each.
#include <QString>
#include <QStringList>
#include <optional>

enum class MyKeyedArchiveValueClass { String, Data, Array, Dictionary };

struct MyKeyedArchiveClassName {
    QString name;        // "$classname"
    QStringList classes; // "$classes"
};

// The class entry written for a value class: its mutable class with the superclass chain.
const MyKeyedArchiveClassName& MyWrittenValueClass(MyKeyedArchiveValueClass valueClass);

// The value class archived under a class name, mutable or not; nothing for any other name.
std::optional<MyKeyedArchiveValueClass> MyValueClassNamed(const QString& name);
