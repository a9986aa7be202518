// The base of the scan set-up objects and the lists that hold them. Every object but the
// recording sits in a list, and every list knows the object that owns it: so a channel reaches
// its track and its recording, and a timer or marker its recording, by asking upwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace mavik {

class CScanParameter;
class CScanRecording;
class CScanTrack;

// What the objects in a list see of it: the object that owns the list.
class CScanParameterListBase {
public:
    CScanParameter* Owner() const { return m_owner; }

protected:
    explicit CScanParameterListBase(CScanParameter& owner) : m_owner(&owner) {}
    ~CScanParameterListBase() = default;

private:
    CScanParameter* m_owner; // owns the list, and so outlives it
};

// The set-up objects are plain values bound to their place in the tree: they have no database
// row, are not created at boot and report through the services of their recording. They are
// neither copied nor moved, since their lists and the objects below them point at them.
class CScanParameter {
public:
    CScanParameter() = default;
    CScanParameter(const CScanParameter&) = delete;
    CScanParameter& operator=(const CScanParameter&) = delete;
    virtual ~CScanParameter() = default;

    // The track number of `child`; here: that of this object, asked of the owner of its list.
    // -1 without a list. The recording answers for its tracks.
    virtual std::int32_t GetTrackNumber(const CScanParameter& child) const;
    // Moves what depends on the track number; nothing here.
    virtual void ApplyTrackSettings(std::int32_t mode);
    // Asked of the owner of the list; null without one. The recording is its own.
    virtual CScanRecording* GetRecording() const;
    // Asked of the owner of the list; null without one (a timer's or a marker's, for the
    // recording is in no list). A track is its own.
    virtual CScanTrack* GetTrack() const;

    std::int32_t GetTrackNumber() const { return GetTrackNumber(*this); }
    const CScanParameterListBase* ContainingList() const { return m_list; }

private:
    template <class T>
    friend class CScanParameterList;
    CScanParameter* owner() const { return m_list ? m_list->Owner() : nullptr; }
    const CScanParameterListBase* m_list = nullptr;
};

// The objects of one kind under one owner, in insertion order, addressed by zero-based
// position. Deleting an object deletes everything below it.
template <class T>
class CScanParameterList : public CScanParameterListBase {
public:
    explicit CScanParameterList(CScanParameter& owner) : CScanParameterListBase(owner) {}
    CScanParameterList(const CScanParameterList&) = delete;
    CScanParameterList& operator=(const CScanParameterList&) = delete;
    ~CScanParameterList() { Clear(); }

    // A new object with its defaults at the end; its position, or -1 when it could not be made.
    std::int32_t AddNew() {
        try {
            std::unique_ptr<T> item(new T());
            item->m_list = this;
            m_items.push_back(std::move(item));
        } catch (const std::bad_alloc&) {
            return -1;
        }
        return static_cast<std::int32_t>(m_items.size() - 1);
    }

    // The object at `position`; null for a position that does not exist.
    T* At(std::int32_t position) const {
        return position >= 0 && static_cast<std::size_t>(position) < m_items.size()
                   ? m_items[static_cast<std::size_t>(position)].get()
                   : nullptr;
    }
    // False for a position that does not exist.
    bool Delete(std::int32_t position) {
        if (At(position) == nullptr)
            return false;
        m_items.erase(m_items.begin() + position);
        return true;
    }
    // Deletes the objects from the head.
    void Clear() {
        while (!m_items.empty())
            m_items.erase(m_items.begin());
    }

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::unique_ptr<T>& operator[](std::size_t i) const { return m_items[i]; }
    const std::unique_ptr<T>& front() const { return m_items.front(); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<std::unique_ptr<T>> m_items;
};

} // namespace mavik
