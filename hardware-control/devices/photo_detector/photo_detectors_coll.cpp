// The collection of point detectors.
#include <hardware-control/devices/photo_detector/photo_detectors_coll.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/devices/photo_detector/pmt.h>

namespace mavik {

CPhotoDetectorsColl::CPhotoDetectorsColl(const char* className)
    : CKyrCollection(className, "CPhotoDetectorsColl", kTable) {}

platform::ComPtr<CKyrCollection> CPhotoDetectorsColl::CreateItem(std::int32_t hardwareType) {
    switch (hardwareType) {
    case hwtype::kDiode:
    case hwtype::kPmtSideOn:
        return platform::makeCom<CPmt>(*m_clock, m_settleTimes);
    default:
        return nullptr;
    }
}

void CPhotoDetectorsColl::loadSettleTimes() {
    m_settleTimes->Clear();
    const std::string ownTable = m_tableName;
    SetTableName(kSettleTable);
    const std::int32_t rows = OpenTable();
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t from = 0;
        std::int32_t to = 0;
        std::int32_t milliseconds = 0;
        ReadLongField(from, "U1");
        ReadLongField(to, "U2");
        ReadLongField(milliseconds, "Time");
        m_settleTimes->Set(from, to, milliseconds);
        if (!MoveNextRecord())
            break;
    }
    CloseRecordset();
    SetTableName(ownTable);
}

bool CPhotoDetectorsColl::Init() {
    if (IsCollectionObject())
        loadSettleTimes();
    return CKyrCollection::Init();
}

double CPhotoDetectorsColl::ReadVoltage() {
    FamilyStub("ReadVoltage()");
    return 0.0;
}

bool CPhotoDetectorsColl::WriteVoltage(double) {
    FamilyStub("WriteVoltage()");
    return false;
}

double CPhotoDetectorsColl::ReadMaxVoltage() {
    FamilyStub("ReadMaxVoltage()");
    return 0.0;
}

double CPhotoDetectorsColl::ReadMinVoltage() {
    FamilyStub("ReadMinVoltage()");
    return 0.0;
}

double CPhotoDetectorsColl::ReadGain() {
    FamilyStub("ReadGain()");
    return 0.0;
}

bool CPhotoDetectorsColl::WriteGain(double) {
    FamilyStub("WriteGain()");
    return false;
}

bool CPhotoDetectorsColl::SwitchOn(bool) {
    FamilyStub("SwitchOn()");
    return false;
}

bool CPhotoDetectorsColl::IsOn() {
    FamilyStub("IsOn()");
    return false;
}

double CPhotoDetectorsColl::ReadMinGain() {
    FamilyStub("ReadMinGain()");
    return 0.0;
}

double CPhotoDetectorsColl::ReadMaxGain() {
    FamilyStub("ReadMaxGain()");
    return 0.0;
}

bool CPhotoDetectorsColl::IsBusy() {
    FamilyStub("IsBusy()");
    return false;
}

double CPhotoDetectorsColl::UpdateGain() {
    FamilyStub("UpdateGain()");
    return 0.0;
}

} // namespace mavik
