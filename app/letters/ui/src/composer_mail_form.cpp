#include <letters/composer_mail_form.h>

#include <letters/frm_rpt_compose.h>

#include <shell/forms.h>

namespace kd::letters {

void ComposerMailForm::open(const schemes::rd::RDPendingMail& mail)
{
    auto* form = new frmRptCompose;
    form->Email_ID = mail.emailId;
    form->Acnt_Stat = mail.acntStat;
    form->Subject = mail.subject;
    form->Message = mail.message;
    form->setReport(mail.attachment, mail.report, mail.definition);
    // Modeless: several composers may be open, each with its own letter.
    shell::addChild(form, shell::formflag::TopLevel);
}

}  // namespace kd::letters
