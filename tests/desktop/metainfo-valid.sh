#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tolvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The metainfo as AppStream's validator sees it. It names no homepage, as the project has
# none yet: AppStream 1.0 (Debian 13) warns of that as url-homepage-missing, and the warning
# is told as an info by the validator's own override. AppStream 0.16 (Debian 12) neither
# warns nor knows the tag, and fails an override of a tag it does not know, so the override
# is given only where the validator makes that finding.
#   metainfo-valid.sh APPSTREAMCLI METAINFO
set -uo pipefail
appstreamcli=$1
metainfo=$2
said=$("$appstreamcli" validate --no-net "$metainfo" 2>&1)
status=$?
if [ "$status" -ne 0 ] && grep -q 'url-homepage-missing' <<<"$said"; then
    exec "$appstreamcli" validate --no-net --override=url-homepage-missing=info "$metainfo"
fi
printf '%s\n' "$said"
exit "$status"
