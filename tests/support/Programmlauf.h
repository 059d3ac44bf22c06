#pragma once

#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/Wait.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"

#include <QAction>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The whole program in a test folder, started through its main routine, with a log of the
// adapter poll's stops and starts ("stop", "start").
struct Programmlauf {
    Programmlauf() { app = std::make_unique<Anwendung>(*u.k, port, portRegister); }
    ~Programmlauf()
    {
        app.reset();
        Wait::resetAbort();
    }

    void starten()
    {
        ASSERT_EQ(app->Main(), -1);
        QObject::connect(&f2(), &F2::pollAnhalten, [this] { poll << "stop"; });
        QObject::connect(&f2(), &F2::pollFortsetzen, [this] { poll << "start"; });
    }
    F2& f2() { return *app->hauptfenster(); }
    QAction* aktion(const QString& name) { return f2().findChild<QAction*>(name); }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    std::unique_ptr<Anwendung> app;
    QStringList poll;
};
