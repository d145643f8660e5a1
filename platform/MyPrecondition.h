#pragma once
// Preconditions of the kits. A violated one throws; the application's event loop and every background runner
// catch it and log it, so a bad call never takes the program down.
#include <stdexcept>
#include <string>

class MyPreconditionError : public std::logic_error {
public:
    explicit MyPreconditionError(const std::string& condition)
        : std::logic_error("Invalid parameter not satisfying: " + condition)
    {
    }
};

#define MY_PRECONDITION(condition)                                                                                 \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            throw MyPreconditionError(#condition);                                                                 \
    } while (0)
