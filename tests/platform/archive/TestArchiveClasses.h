#pragma once
// Small archivable classes for the archiver's tests: a node with a field of every kind, children that point back
// to it, and a family of shapes read through their base class.
#include "MyKeyedArchiveRegistry.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct TestShape {
    virtual ~TestShape() = default;
};

struct TestCircle : TestShape {
    double radius = 0;
};

struct TestNode {
    QString name;
    int64_t int64 = 0;
    int32_t int32 = 0;
    double real = 0;
    float single = 0;
    QByteArray data;
    std::vector<std::shared_ptr<TestNode>> children;
    TestNode* parent = nullptr; // not owned
    QMap<QString, QString> tags;
    std::shared_ptr<TestShape> shape;
};

// TestNode, TestShape and TestCircle (a TestShape).
const MyKeyedArchiveRegistry& testArchiveClasses();

// Empties every node's children, so that a graph whose children cycle back is released.
void releaseGraph(const std::shared_ptr<TestNode>& root);

// Reads a file of tests/data/archive/platform.
QByteArray testArchiveFixture(const QString& name);
