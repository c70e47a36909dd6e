// TRPBaseFmt: the page recipients, the send-out through the send-out library, the send log and
// the page pictures. Layer: report.
#include "report/RPBaseFmtF.h"

void TRPBaseFmt::AddRecipientPage(int, const QString&, const QString&, const QString&) { }

bool TRPBaseFmt::LookupRecipient(TRecipientAnswer&) { return false; }

bool TRPBaseFmt::SendOut(int) { return false; }

bool TRPBaseFmt::ConvertPagesToPictures(const QString&, int) { return false; }

bool TRPBaseFmt::PageToPicture(const QString&, int, int) { return false; }

void TRPBaseFmt::OpenSendLog() { }

void TRPBaseFmt::CloseSendLog() { }

void TRPBaseFmt::WriteSendLog(const QString&) { }

void TRPBaseFmt::GetSendOutHooks(TMethod& firstHook, TMethod& secondHook)
{
    firstHook = TMethod(this, "SendOutFirstHook");
    secondHook = TMethod(this, "SendOutSecondHook");
}

void TRPBaseFmt::CallSendOutLibrary(int) { }

int TRPBaseFmt::CallPictureLibrary(const QImage&, int, QString&) { return -1; }
