// The database engine's error numbers that callers test for, with their texts.
#pragma once

#include <platform/base/result.h>

#include <span>
#include <string>
#include <string_view>

namespace platform {

// Error::code of every failure reported by the database layer is one of these numbers. They
// keep the values of the engine the callers were written for, so that code testing for "no
// current record" or "no such table" keeps working.
enum JetError : int {
    kJetOverflow = 6,
    kJetOutOfMemory = 7,
    kJetTypeMismatch = 13,
    kJetPermissionDenied = 70,
    kJetPathNotFound = 76,
    kJetInvalidUseOfNull = 94,
    kJetGeneric = 3000,
    kJetTableLocked = 3008,
    kJetUpdateWithoutEdit = 3020,
    kJetNoCurrentRecord = 3021,
    kJetDuplicateKey = 3022,
    kJetFileNotFound = 3024,
    kJetReadOnly = 3027,
    kJetIoError = 3043,
    kJetSyntaxError = 3075,
    kJetNoSuchTable = 3078,
    kJetNoSuchIndex = 3015,
    kJetInvalidBookmark = 3159,
    kJetFieldTooSmall = 3163,
    kJetRecordDeleted = 3167,
    kJetRelatedRecordRequired = 3201,
    kJetDatabaseExists = 3204,
    kJetInvalidOperation = 3219,
    kJetQueryTimeout = 3234,
    kJetCouldNotUpdateLocked = 3260,
    kJetDatabaseLocked = 3261,
    kJetItemNotFound = 3265,
    kJetFieldRequired = 3314,
    kJetValidationRule = 3317,
    kJetNotADatabase = 3343,
    kJetObjectClosed = 3420,
    kJetConversionError = 3421,
};

struct JetErrorInfo {
    int code;
    std::string_view text; // the engine's general text; messages add the names involved
};

// Every number above with its general text, in ascending order.
std::span<const JetErrorInfo> jetErrorTable();

// The general text of a number, or "" for a number not in the table.
std::string_view jetErrorText(int code);

// An Error with the number and a message naming the object involved; an empty message takes
// the general text.
Error jetError(int code, std::string detail);

} // namespace platform
