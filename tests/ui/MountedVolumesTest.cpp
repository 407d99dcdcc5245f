/*
 * Checks that carriableVolumes keeps only the mounts under /media, /run/media, /mnt and /Volumes
 * that are not tmpfs, in input order. Each is named by its label, or else by the last part of its
 * path, such as "usb".
 */
#include "ui/QtUserInteraction.h"

#include <gtest/gtest.h>

namespace {

TEST(MountedVolumes, OnlyDrivesAUserCouldCarryAreOffered) {
    const QList<MountFacts> mounts{
        {"", "/", "ext4", true},
        {"", "/proc", "proc", false},
        {"", "/sys/fs/cgroup", "cgroup2", false},
        {"", "/dev/shm", "tmpfs", false},
        {"", "/boot/efi", "vfat", false},
        {"", "/home", "ext4", false},
        {"", "/snap/core/1", "squashfs", false},
        {"", "/run/user/1000", "tmpfs", false},
        {"STICK", "/media/anna/STICK", "vfat", false},
        {"", "/run/media/ben/1234-ABCD", "exfat", false},
        {"", "/mnt/usb", "vfat", false},
        {"", "/mnt/", "ext4", false},
        {"", "/media/anna/ram", "tmpfs", false},
        {"Show Drive", "/Volumes/Show Drive", "msdos", false},
    };
    QStringList offered;
    for (const MountedVolume& v : carriableVolumes(mounts))
        offered.append(v.name + " at " + v.rootPath);
    // System paths, tmpfs mounts and the bare "/mnt/" are all left out.
    EXPECT_EQ(offered, (QStringList{"STICK at /media/anna/STICK", "1234-ABCD at /run/media/ben/1234-ABCD",
                                    "usb at /mnt/usb", "Show Drive at /Volumes/Show Drive"}));
}

} // namespace
