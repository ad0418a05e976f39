#pragma once
// cablora, feeder cable sizing by voltage drop. Its parts:
//
//   session      one run (this file): the start window, the three design windows and the
//                About window (platform/about), each open at most once.
//   formmain     the start window: the choice of system and its description.
//   designwindow what the three design windows share: supply, requirement, permitted drop,
//                results and the calculation buttons; formdfh (single load), formld (street
//                lighting) and formduofh (multi-load) add their load inputs.
//   reading      no widgets: how a box's text reads as a number, and why it does not.
//   section      no widgets: the cable section for the permitted drop, the standard section
//                chosen and the drop it gives.
//   descriptions the systems' description texts; icon the program's picture.
//
// One run of the program: its windows, each open at most once, and what each design window
// keeps from its last section calculation, which outlives the window itself.
#include "cablora/section.h"

#include <QPointer>

namespace platform::about {
class frmAbout;
}

namespace cablora {

class FormMain;
class DesignWindow;

enum class Design { SingleLoad, StreetLighting, MultiLoad };

// The application title: the caption of every message box of the program.
inline const QString kAppTitle = QStringLiteral("main");

class Session {
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    ~Session();  // closes what is still open

    // The start window, opened when it is not open.
    FormMain *showStart();
    // The design window, opened when it is not open, else brought to the front as it is.
    DesignWindow *openDesign(Design design);
    // The About window, opened when it is not open, else brought to the front.
    platform::about::frmAbout *openAbout();
    // Closes every window of the program without a question, and ends it.
    void endProgram();

    KeptSection &kept(Design design) { return kept_[static_cast<int>(design)]; }

    FormMain *start() const;
    DesignWindow *design(Design d) const;
    platform::about::frmAbout *about() const;

private:
    void closeAll();

    KeptSection kept_[3];
    QPointer<FormMain> start_;
    QPointer<DesignWindow> designs_[3];
    QPointer<platform::about::frmAbout> about_;
};

}  // namespace cablora
