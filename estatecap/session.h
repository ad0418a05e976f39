#pragma once
// One run of the program: the capacity window and the About window, each open at most once.
// Whenever the About window closes, the capacity window comes to the front, opened anew
// when it had been closed.
#include <QPointer>

namespace cablora {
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
    cablora::frmAbout *openAbout();

    Estcalc *main() const;
    cablora::frmAbout *about() const;

private:
    QPointer<Estcalc> main_;
    QPointer<cablora::frmAbout> about_;
};

}  // namespace estatecap
