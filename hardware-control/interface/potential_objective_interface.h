// The dispatch interface IPotentialObjOle of the objective catalogue, as rows that clients and
// the server share. Its type library lists no members: clients find them by name, and each
// DISPID is the member's place in the table.
#pragma once

#include <hardware-control/interface/family_interface.h>

namespace mavik {

// Describes the catalogue interface as constant rows, made of eight common members numbered here
// and fourteen special ones in the struct below. FamilyRows joins them, and the last constant
// pairs the table with the interface's names. Since a DISPID is a place in the table, the numbers
// from 1 to 22 must stay without gap or duplicate; 13, 15, 10 and the others here fill the places
// that the struct leaves free.
inline constexpr FamilyDispIds kPotentialObjIds{.lCount = 13,
                                                .bExists = 15,
                                                .pItem = 10,
                                                .lGetLastErrorCode = 17,
                                                .strName = 11,
                                                .strStatus = 12,
                                                .lStatus = 16,
                                                .bReboot = 22};

// Optical data of a catalogue entry; magnifications are factors, distances in millimetres.
struct IPotentialObjOle {
    using V = platform::VarType;
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    static constexpr platform::MemberInfo dMagnification{1, "dMagnification", P, V::R8};
    static constexpr platform::MemberInfo dAperture{2, "dAperture", P, V::R8};
    static constexpr platform::MemberInfo dImmersionRefraction{3, "dImmersionRefraction", P, V::R8};
    static constexpr platform::MemberInfo dMaximumFreeWorkingDistance{
        4, "dMaximumFreeWorkingDistance", P, V::R8};
    static constexpr platform::MemberInfo lUVFitness{5, "lUVFitness", P, V::I4};
    static constexpr platform::MemberInfo lScanFitness{6, "lScanFitness", P, V::I4};
    static constexpr platform::MemberInfo bCustomerAdded{7, "bCustomerAdded", P, V::I2};
    static constexpr platform::MemberInfo strProducer{8, "strProducer", P, V::Bstr};
    // A property row of this interface's own at DISPID 9, which is why kPotentialObjIds sets no
    // common strSummary.
    static constexpr platform::MemberInfo strSummary{9, "strSummary", P, V::Bstr};
    // Differs by one letter from the common HideErrorMessages, which the ids above leave unset;
    // clients look for this exact name.
    static constexpr platform::MemberInfo HideErrorMessage{
        14, "HideErrorMessage", M, V::Empty, {platform::param("bHide", V::I2)}};
    // Returns an object, not data: by COM rules the caller owns the returned reference and has to
    // release it. The key is the strSummary string, while pObjectiveByPotentialID expects
    // strObjectiveNr; both are strings, so the types don't catch the wrong key.
    static constexpr platform::MemberInfo pObjectiveByID{
        18, "pObjectiveByID", M, V::Dispatch, {platform::param("strSummary", V::Bstr)}};
    static constexpr platform::MemberInfo pObjectiveByPotentialID{
        19,
        "pObjectiveByPotentialID",
        M,
        V::Dispatch,
        {platform::param("strObjectiveNr", V::Bstr)}};
    // Adding, deleting and pObjectiveByPotentialID all take strObjectiveNr, so one key serves the
    // three calls.
    static constexpr platform::MemberInfo bAddObjective{
        20, "bAddObjective", M, V::I2, {platform::param("strObjectiveNr", V::Bstr)}};
    static constexpr platform::MemberInfo bDeleteObjective{
        21, "bDeleteObjective", M, V::I2, {platform::param("strObjectiveNr", V::Bstr)}};
};

// A member inserted in the middle would shift the places after it; a new one has to take 23.
inline constexpr auto kIPotentialObjRows = FamilyRows<
    kPotentialObjIds, IPotentialObjOle::dMagnification, IPotentialObjOle::dAperture,
    IPotentialObjOle::dImmersionRefraction, IPotentialObjOle::dMaximumFreeWorkingDistance,
    IPotentialObjOle::lUVFitness, IPotentialObjOle::lScanFitness, IPotentialObjOle::bCustomerAdded,
    IPotentialObjOle::strProducer, IPotentialObjOle::strSummary, IPotentialObjOle::HideErrorMessage,
    IPotentialObjOle::pObjectiveByID, IPotentialObjOle::pObjectiveByPotentialID,
    IPotentialObjOle::bAddObjective, IPotentialObjOle::bDeleteObjective>::kRows;

inline constexpr FamilyInterface kPotentialObjInterface{"pPotentialObjectives", "IPotentialObjOle",
                                                        kIPotentialObjRows};

} // namespace mavik
