#pragma once
// One run of the program: the capacity window and the About window, each open at most once.
// Whenever the About window closes, the capacity window comes to the front, opened anew
// when it had been closed.
#include <QPointer>

namespace platform::about {
class frmAbout;
}

namespace estatecap {

class Estcalc;

class Session {
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    ~Session();

    // The capacity window, opened centred on the screen when it is not open.
    Estcalc *showMain();
    // The About window, opened when it is not open, else brought to the front.
    platform::about::frmAbout *openAbout();

    Estcalc *main() const;
    platform::about::frmAbout *about() const;

private:
    QPointer<Estcalc> main_;
    QPointer<platform::about::frmAbout> about_;
};

}  // namespace estatecap
