#pragma once
// Faults of the file system made for real on a test's folder: a read-only folder and a small disk
// that can be filled. Permissions do not bind root, so as root the folder gets a read-only view (a
// bind mount) instead; a tmpfs needs mount rights. Each reports whether this machine can make it.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// Makes `folder` read-only while it lives (or until Lift).
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        if (::geteuid() != 0) {
            std::error_code ec;
            std::filesystem::permissions(
                folder_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec, ec);
            made_ = !ec;
            return;
        }
        if (::mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) != 0) return;
        mounted_ = true;
        made_ = ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder() { Lift(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool made() const { return made_; }
    void Lift() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);  // files may still be open in it
        if (made_ && !mounted_) {
            std::error_code ec;
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
        }
        mounted_ = made_ = false;
    }

  private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    bool made_ = false;
};

// A tmpfs of `bytes` mounted on `folder` while it lives; Fill() takes every byte left.
class SmallDisk {
  public:
    SmallDisk(std::filesystem::path folder, size_t bytes) : folder_(std::move(folder)) {
        const std::string options = "size=" + std::to_string(bytes);
        made_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (made_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool made() const { return made_; }
    void Fill() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0) return;
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last few bytes too, so that not even a small write fits.
        while (::write(fd, "f", 1) > 0) {
        }
        ::close(fd);
    }
    void Free() { ::unlink(Filler().c_str()); }

  private:
    std::filesystem::path Filler() const { return folder_ / "filler"; }
    std::filesystem::path folder_;
    bool made_ = false;
};
