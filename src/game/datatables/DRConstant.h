// The tuning constants; the game reads the row with id 1 and caches it at start-up.
// Created and owned by the data table manager; read-only once parsed.
#pragma once

#include <string_view>

#include "game/datatables/DataRow.h"

namespace GameMain {

// Holds one row of numbers that the base class fills by visiting each field once, after the Id has
// been read. VisitFields is the single field list: parsing writes through it and WriteDataRow
// reads through it, so both follow the same order. The accessors return the stored values
// unchanged and stay at zero until a parse has run.
class DRConstant final : public DataRow<DRConstant> {
public:
    // With the "GameMain." prefix this forms the registry key, so LoadDataTable reaches this type
    // through the table name "Constant".
    static constexpr std::string_view RowName = "DRConstant";

    float AnimationCrossFadeTime() const { return m_AnimationCrossFadeTime; }
    float BoltMoveSpeed() const { return m_BoltMoveSpeed; }
    float FallCheckDistance() const { return m_FallCheckDistance; }
    float FallCheckSpeed() const { return m_FallCheckSpeed; }
    float UpCheckDistance() const { return m_UpCheckDistance; }
    float RockCheckSpeed() const { return m_RockCheckSpeed; }
    float RoleSpeed() const { return m_RoleSpeed; }
    int GetCoinNum() const { return m_GetCoinNum; }
    int BurnCoinNum() const { return m_BurnCoinNum; }
    float UIDelayTime() const { return m_UIDelayTime; }
    float HightOffset() const { return m_HightOffset; }
    float VerticalSpeed() const { return m_VerticalSpeed; }
    float ArrowSpeed() const { return m_ArrowSpeed; }
    int ArrowForce() const { return m_ArrowForce; }

private:
    // The base calls the private VisitFields from Fill and VisitAllFields.
    friend class DataRow<DRConstant>;

    // Self is the plain row when parsing and the const row when writing. Binary records carry no
    // field names, so moving a line here makes existing binary data load into the wrong members.
    template <class Self, class Visitor>
    static void VisitFields(Self& row, Visitor& visit) {
        visit("AnimationCrossFadeTime", row.m_AnimationCrossFadeTime);
        visit("BoltMoveSpeed", row.m_BoltMoveSpeed);
        visit("FallCheckDistance", row.m_FallCheckDistance);
        visit("FallCheckSpeed", row.m_FallCheckSpeed);
        visit("UpCheckDistance", row.m_UpCheckDistance);
        visit("RockCheckSpeed", row.m_RockCheckSpeed);
        visit("RoleSpeed", row.m_RoleSpeed);
        // The member's type picks the visitor overload: an int is stored 7-bit encoded, a float as
        // a single, so changing a type changes the record layout.
        visit("GetCoinNum", row.m_GetCoinNum);
        visit("BurnCoinNum", row.m_BurnCoinNum);
        visit("UIDelayTime", row.m_UIDelayTime);
        visit("HightOffset", row.m_HightOffset);
        visit("VerticalSpeed", row.m_VerticalSpeed);
        visit("ArrowSpeed", row.m_ArrowSpeed);
        visit("ArrowForce", row.m_ArrowForce);
    }

    float m_AnimationCrossFadeTime = 0;
    float m_BoltMoveSpeed = 0;
    float m_FallCheckDistance = 0;
    float m_FallCheckSpeed = 0;
    float m_UpCheckDistance = 0;
    float m_RockCheckSpeed = 0;
    float m_RoleSpeed = 0;
    int m_GetCoinNum = 0;
    int m_BurnCoinNum = 0;
    float m_UIDelayTime = 0;
    float m_HightOffset = 0;
    float m_VerticalSpeed = 0;
    float m_ArrowSpeed = 0;
    int m_ArrowForce = 0;
};

}  // namespace GameMain
