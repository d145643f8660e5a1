#pragma once
// The application object: a broken precondition inside an event handler is logged and the event dropped, so a
// bad call never takes the program down.
#include <QApplication>

#include <functional>

class MyApplication : public QApplication {
    Q_OBJECT
public:
    MyApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs a delivery; a MyPreconditionError thrown by it is logged and the delivery answers false.
bool MyDeliverCatchingPreconditionErrors(const std::function<bool()>& delivery);
