#pragma once

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "FrmLogin.h"
#include "MDIForm1.h"
#include "Rights.h"
#include "WindowRegistry.h"
#include "WindowTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A session of a test, logged in through the login form as the user does.
struct LoginSession {
    std::unique_ptr<FrmLogin> form;

    // The main window once the login succeeded, else nullptr.
    MDIForm1 *logIn(const QString &loginId, const QString &password)
    {
        form = std::make_unique<FrmLogin>();
        form->txtLoginID->setText(loginId);
        form->txtLoginPasswd->setText(password);
        form->BtnLogin->click();
        MDIForm1 *main = MDIForm1::instance(false);
        if (main)
            (void)QTest::qWaitForWindowExposed(main);
        return main;
    }
    // Every window unloaded, the main window deleted, the form closed
    // without a logout row, the connections and the user forgotten.
    void logOut()
    {
        WindowRegistry::instance().unloadAll();
        FlushDeletes();
        if (auto *main = MDIForm1::instance(false)) {
            main->setAttribute(Qt::WA_DeleteOnClose, false);
            delete main;
        }
        LoggedInFlag = -1;
        form.reset();
        LoggedInFlag = 0;
        DbCloseAll();
        ClearCurrentUser();
        ClearUserRights();
    }
};
