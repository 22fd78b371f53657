"""contentcheck: regenerates the committed content into a temporary folder and compares it with
Assets, byte for byte, so that the content and its generators cannot drift apart.

    python3 -m tools.contentcheck [scenes|levels|sounds ...]
"""
