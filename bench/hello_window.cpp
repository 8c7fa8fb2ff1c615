// A Qt hello window: the start-up benchmark's yardstick for the login window.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel hello(QStringLiteral("Hello"));
    hello.show();
    return app.exec();
}
