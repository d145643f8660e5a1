/*
 * Fetches the document's flight data for jobs, checking for null before forming the reference.
 */
#include "MyEditJob.h"

#include "MyDocument.h"
#include "MyFlightData.h"
#include "MyPrecondition.h"

MyFlightData& MyEditJob::flightDataOf(MyDocument& document)
{
    MyFlightData* flightData = document.flightData().get();
    MY_PRECONDITION(flightData != nullptr);
    return *flightData;
}
