#include "MyDocument.h"

#include "MyFlightData.h"

MyDocument::MyDocument(QObject* parent)
    : QObject(parent)
    , _flightData(std::make_shared<MyFlightData>())
{
}

MyDocument::~MyDocument() = default;

void MyDocument::setFlightData(std::shared_ptr<MyFlightData> flightData)
{
    _flightData = std::move(flightData);
}
