#pragma once
// An error shown to the user: a domain, a code, a description and a recovery suggestion.
#include <QString>

struct MyError {
    QString domain;
    int code = 0;
    QString localizedDescription;
    QString localizedRecoverySuggestion;

    bool operator==(const MyError&) const = default;
};
