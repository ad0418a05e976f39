/*
 * Moves Kt and the equipment groups between the dialog and named sets in the parameter file. Each
 * button handler gets a name from a modal dialog and passes it to LoadParamSet or SaveParamSet,
 * which turn the returned outcome into silence or a message box.
 */
#include "loadcalc/dialogs/loadcalcdlg.h"

#include "loadcalc/dialogs/readparamdlg.h"
#include "loadcalc/dialogs/saveparamdlg.h"
#include "loadcalc/paramsets.h"
#include "platform/dialogs/appmessage.h"

namespace loadcalc {

using platform::dialogs::appMessageBox;

void CLoadcalcDlg::OnReadParams() {
    CReadParamDlg dlg(this);
    // A cancelled list dialog loads nothing, yet it has already written its own deletions to the
    // file.
    if (dlg.DoModal() == platform::dialogs::IDOK) LoadParamSet(dlg.m_strName);
}

void CLoadcalcDlg::OnSaveParams() {
    CSaveParamDlg dlg;
    if (dlg.DoModal() != platform::dialogs::IDCANCEL) SaveParamSet(dlg.m_strName);
}

void CLoadcalcDlg::SaveParamSet(const QString &name) {
    // A field that does not read brings its message; the save goes on with the members.
    UpdateData(true);
    const ParamFile file;
    // The callback answers true only for Yes; a refusal comes back as Declined and ends as quietly
    // as Done.
    const FileOutcome outcome = saveSet(file, name, ParamSet{m_dKt, m_groups}, [this] {
        return appMessageBox(this, QStringLiteral("此名称已存在,是否覆盖?"), platform::MsgButtons::YesNo) ==
               platform::MsgResult::Yes;
    });
    const QString notSaved = QStringLiteral("计算参数未保存。");
    switch (outcome) {
    case FileOutcome::Done:
    case FileOutcome::Declined: return;
    // The outcome says only that the name is bad, so the check runs again to get the particular
    // reason for the message.
    case FileOutcome::BadName: appMessageBox(this, setNameMessage(checkSetName(name))); return;
    case FileOutcome::Full:
        appMessageBox(this, QStringLiteral("参数文件中的数据已达上限，计算参数“%1”无法存入。").arg(name) + notSaved);
        return;
    default: appMessageBox(this, fileProblemMessage(outcome, file) + notSaved); return;
    }
}

void CLoadcalcDlg::LoadParamSet(const QString &name) {
    const ParamFile file;
    const LoadedSet loaded = loadSet(file, name);
    // The dialog keeps its groups unless the set is taken whole.
    switch (loaded.outcome) {
    case FileOutcome::Done: break;
    case FileOutcome::Missing:
        appMessageBox(this, QStringLiteral("参数文件中没有名为“%1”的计算参数。").arg(name));
        return;
    case FileOutcome::Damaged:
        appMessageBox(this, QStringLiteral("计算参数“%1”的数据不完整或已损坏，未能读入。").arg(name));
        return;
    default: appMessageBox(this, fileProblemMessage(loaded.outcome, file) + QStringLiteral("计算参数未读入。")); return;
    }
    m_nGroupCount = static_cast<int>(loaded.set.groups.size());
    m_dKt = loaded.set.kt;
    m_groups.clear();
    for (const CEquipGroup &g : loaded.set.groups) AddGroup(g);
    UpdateData(false);
    // The shown group must be reset before ShowGroup: with group 5 shown and three groups loaded,
    // currentGroup() would index record 4 of a vector whose last index is 2.
    m_nCurGroup = 1;
    ShowGroup();
    UpdateGroupButtons();
}

}  // namespace loadcalc
