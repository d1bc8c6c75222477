// Base objects, ownership, events and the file stream.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct TDesignValue;

class TObject {
public:
    virtual ~TObject() = default;
};

// An event handler: the control that sent it, bound to a form's method.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A component owns the components created with it as owner and destroys them, newest first, with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& value) { FName = value; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<std::size_t>(index)); }
    TComponent* FindComponent(const std::string& name) const;

    // What a stored design gives the component: the component it lies on, and its properties one at a
    // time. A plain component lies on nothing and knows no property.
    virtual void SetParentComponent(TComponent* Parent);
    virtual void SetDesignProperty(const std::string& Name, const TDesignValue& Value);

protected:
    // Destroys the owned components, newest first.
    void DestroyComponents();

private:
    void Remove(TComponent* component);

    TComponent* FOwner;
    std::string FName;
    std::vector<TComponent*> FComponents;
};

enum : std::uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmShareDenyWrite = 0x0020,
};

// An existing regular file, opened for reading or for writing, never created or truncated.
// Other programs may read it but not write it while it is open.
class TFileStream : public TObject {
public:
    // Raises EFOpenError "Cannot open file "<full path>". <reason>".
    TFileStream(const std::string& FileName, std::uint16_t Mode);
    ~TFileStream() override;
    TFileStream(const TFileStream&) = delete;
    TFileStream& operator=(const TFileStream&) = delete;

    const std::string& FileName() const { return FFileName; }

    // The file's size now.
    std::int64_t Size() const;
    // Position counted from the start; one past the end is allowed. Raises EReadError or EWriteError,
    // after the stream's access.
    std::int64_t Seek(std::int64_t Offset);
    // Up to Count bytes; fewer only at the end of the file. Raises EReadError when the system refuses.
    std::int64_t Read(void* Buffer, std::int64_t Count);
    // Returns how many bytes were written; fewer than Count only when the system stopped taking them.
    // Raises EWriteError when the system refuses.
    std::int64_t Write(const void* Buffer, std::int64_t Count);
    // All Count bytes or EWriteError.
    void WriteBuffer(const void* Buffer, std::int64_t Count);
    // Writes what the system holds to stable storage, then closes; raises EWriteError on failure.
    // The destructor closes without any check.
    void Commit();

private:
    // A picture is read whole right after the open: the size the open saw spares a second system call.
    friend class TPicture;

    [[noreturn]] void RaiseAccessError(const std::string& reason) const;

    std::string FFileName;
    bool FWriting;
    int FHandle = -1;
    std::int64_t FSizeAtOpen = 0;
    // Where the next Read or Write starts; the descriptor's own offset is never used.
    std::int64_t FPosition = 0;
};
