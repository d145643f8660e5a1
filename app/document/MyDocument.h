#pragma once
// A route document: owns the flight data that the edit jobs change and announces document-wide changes.
#include <QObject>

#include <memory>

class MyFlightData;

class MyDocument : public QObject {
    Q_OBJECT
public:
    explicit MyDocument(QObject* parent = nullptr);
    ~MyDocument() override;

    std::shared_ptr<MyFlightData> flightData() const { return _flightData; }
    void setFlightData(std::shared_ptr<MyFlightData> flightData);

signals:
    // MyDocumentDidChangeFormLayoutNotification: the log-form model of the document changed.
    void documentDidChangeFormLayout();

private:
    std::shared_ptr<MyFlightData> _flightData;
};
