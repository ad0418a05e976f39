#include "loadcalc/dialogs/loadcalcdlg.h"

#include "loadcalc/dialogs/readparamdlg.h"
#include "loadcalc/dialogs/saveparamdlg.h"
#include "loadcalc/paramsets.h"
#include "platform/dialogs/appmessage.h"

namespace loadcalc {
namespace {

using platform::dialogs::appMessageBox;

QString unreadable(const ParamFile &file) {
    return QStringLiteral("参数文件 %1 无法读取，它可能已损坏或正被其他程序使用。").arg(file.path);
}

}  // namespace

void CLoadcalcDlg::OnReadParams() {
    CReadParamDlg dlg(this);
    if (dlg.DoModal() == platform::dialogs::IDOK) LoadParamSet(dlg.m_strName);
}

void CLoadcalcDlg::OnSaveParams() {
    CSaveParamDlg dlg;
    if (dlg.DoModal() != platform::dialogs::IDCANCEL) SaveParamSet(dlg.m_strName);
}

void CLoadcalcDlg::SaveParamSet(const QString &name) {
    // A field that does not read brings its message; the save goes on with the members.
    UpdateData(true);
    if (const SetNameProblem problem = CheckSetName(name); problem != SetNameProblem::None) {
        appMessageBox(this, SetNameMessage(problem));
        return;
    }
    const QByteArray key = *SetNameBytes(name);
    const QString notSaved = QStringLiteral("计算参数未保存。");

    // Only a file that is not there yet starts an empty tree: one that does not read is
    // kept as it is rather than replaced by a file holding this set alone.
    const ParamFile file;
    COrvelDpData root;
    if (!root.ReadDataFromOvpFile(file.local().constData()) && file.exists()) {
        appMessageBox(this, unreadable(file) + notSaved);
        return;
    }
    std::int16_t found = 0;
    if (root.GetSubKeyIndex(found, key.constData()) >= 0) {
        if (appMessageBox(this, QStringLiteral("此名称已存在,是否覆盖?"), platform::MsgButtons::YesNo) !=
            platform::MsgResult::Yes)
            return;
        // The new set replaces the old one whole: no group of the old set is left behind.
        root.DeleteSubKey(key.constData());
    }
    if (!WriteSetKeys(root, key, m_dKt, m_groups)) {
        appMessageBox(this, QStringLiteral("参数文件中的数据已达上限，计算参数“%1”无法存入。").arg(name) + notSaved);
        return;
    }
    if (!root.WriteDataToOvpFile(file.local().constData()))
        appMessageBox(this, QStringLiteral("无法写入参数文件 %1。").arg(file.path) + notSaved);
}

void CLoadcalcDlg::LoadParamSet(const QString &name) {
    const ParamFile file;
    COrvelDpData root;
    if (!root.ReadDataFromOvpFile(file.local().constData()) && file.exists()) {
        appMessageBox(this, unreadable(file) + QStringLiteral("计算参数未读入。"));
        return;
    }
    SetReadError error = SetReadError::Missing;
    const auto key = SetNameBytes(name);
    const auto set = key ? ReadSetKeys(root, *key, error) : std::nullopt;
    if (!set) {
        // The dialog keeps its groups: a set is taken whole or not at all.
        appMessageBox(this, error == SetReadError::Damaged
                                ? QStringLiteral("计算参数“%1”的数据不完整或已损坏，未能读入。").arg(name)
                                : QStringLiteral("参数文件中没有名为“%1”的计算参数。").arg(name));
        return;
    }
    m_nGroupCount = static_cast<int>(set->groups.size());
    m_dKt = set->kt;
    m_groups.clear();
    for (const CEquipGroup &g : set->groups) AddGroup(g);
    UpdateData(false);
    m_nCurGroup = 1;
    ShowGroup();
    UpdateGroupButtons();
}

}  // namespace loadcalc
